/*
 * Limits how long a print server can hold up the program. While a request waits, libcups calls
 * keepWaiting, which past the deadline marks the connection silent and records the server in one
 * record shared by the process under a mutex. Later connections consult that record before trying
 * to connect. Callers check http() before a request and silent() after it, then call heard() on a
 * good answer, which renews the deadline and clears the record.
 */
#include "printing/cups_server.h"

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// A wait for the server ends this often to ask whether the patience is out.
constexpr double kWaitSliceSeconds = 0.25;

// The server last found silent, and when.
struct Silence {
  std::mutex mutex;
  std::string place;  // empty: none is remembered
  Clock::time_point since;
};

Silence& silence() {
  static Silence s;
  return s;
}

// The caller must hold the mutex. An expired record is not erased, just no longer believed.
bool remembered(Silence& s, const std::string& place) {
  return !s.place.empty() && s.place == place && Clock::now() - s.since < kPPServerSilenceKept;
}

bool rememberedSilent(const std::string& place) {
  Silence& s = silence();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return remembered(s, place);
}

// There is one record, so a second silent server replaces the first.
void rememberSilent(const std::string& place) {
  Silence& s = silence();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.place = place;
  s.since = Clock::now();
}

void forgetSilent(const std::string& place) {
  Silence& s = silence();
  const std::lock_guard<std::mutex> lock(s.mutex);
  // An answer from one server must not clear the silence of another.
  if (s.place == place) s.place.clear();
}

// Ignores the record's age; PPPrintServerSilence checks that afterwards through rememberedSilent.
bool anySilenceKept() {
  Silence& s = silence();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return !s.place.empty();
}

}  // namespace

std::string PPPrintServerPlace(const PPCupsLibrary& cups) {
  const char* server = cups.cupsServer();
  const std::string host = server && *server ? server : "localhost";
  if (host.front() == '/') return host;
  const std::string port = std::to_string(cups.ippPort());
  // A host with a colon is bracketed to keep the port apart: "::1" with port 631 becomes
  // "[::1]:631".
  return host.find(':') == std::string::npos ? host + ":" + port : "[" + host + "]:" + port;
}

std::string PPQueueUri(const PPCupsLibrary& cups, const std::string& name) {
  const std::string resource = "/printers/" + name;
  char uri[HTTP_MAX_URI];
  if (cups.httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                           cups.ippPort(), resource.c_str()) != HTTP_URI_STATUS_OK)
    return {};
  return uri;
}

std::string PPServerSilentText(const std::string& place) {
  return "the print server at " + place + " does not answer";
}

PPStatus PPPrintServerSilence() {
  // A run that never asked the server does not load the library to tell.
  if (!anySilenceKept()) return PPStatus::success();
  const PPCupsLibrary* cups = PPCups();
  if (!cups) return PPStatus::success();
  const std::string place = PPPrintServerPlace(*cups);
  if (!rememberedSilent(place)) return PPStatus::success();
  return PPStatus::failure(PPServerSilentText(place));
}

PPServerConnection::PPServerConnection(const PPCupsLibrary& cups)
    : cups_(cups), place_(PPPrintServerPlace(cups)), deadline_(Clock::now() + kPPServerPatience) {
  if (rememberedSilent(place_)) {
    silent_ = true;
    return;
  }
  // Cleared so that an old error is not taken for the reason this connection failed.
  errno = 0;
  http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                            cups.cupsEncryption(), 1,
                            static_cast<int>(kPPServerPatience.count()), nullptr);
  if (!http_) {
    const int error = errno;
    if (error == ETIMEDOUT || Clock::now() >= deadline_) {
      fallSilent();
      return;
    }
    const char* reason = cups.cupsLastErrorString();
    unreachable_ = "cannot reach the print server at " + place_ + ": " +
                   (error ? std::strerror(error) : reason && *reason ? reason : "no reason given");
    return;
  }
  // libcups keeps this pointer for its callback, so the object must stay in place while the
  // connection is open.
  cups.httpSetTimeout(http_, kWaitSliceSeconds, &PPServerConnection::keepWaiting, this);
}

PPServerConnection::~PPServerConnection() {
  if (http_) cups_.httpClose(http_);
}

void PPServerConnection::heard() {
  // Silence is final for a connection; a late answer does not undo it.
  if (silent_) return;
  deadline_ = Clock::now() + kPPServerPatience;
  forgetSilent(place_);
}

std::string PPServerConnection::failure(const std::string& fallback) const {
  if (silent_) return PPServerSilentText(place_);
  if (!http_) return unreachable_;
  const char* reason = cups_.cupsLastErrorString();
  return reason && *reason ? reason : fallback;
}

int PPServerConnection::keepWaiting(http_t*, void* connection) {
  auto* self = static_cast<PPServerConnection*>(connection);
  // Returning 1 waits another slice and 0 gives up, so the end can come about 0.25 seconds after
  // the deadline.
  if (!self->silent_ && Clock::now() < self->deadline_) return 1;
  self->fallSilent();
  return 0;
}

void PPServerConnection::fallSilent() {
  silent_ = true;
  rememberSilent(place_);
}
