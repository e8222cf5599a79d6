// The print server libcups reaches (CUPS_SERVER, else the ServerName of the
// client.conf under CUPS_SERVERROOT, else the system's) and connections to
// it that give up on a server that does not answer: one that takes the
// connection and then keeps silent, or never takes it.
#pragma once

#include <chrono>
#include <string>

#include "engine/no_copy.h"
#include "engine/status.h"
#include "printing/cups_library.h"

// How long the server may keep silent: to take the connection, and after
// each step of a request before it answers.
inline constexpr std::chrono::milliseconds kPPServerPatience{4000};
// How long a server that kept silent is taken to be silent without being
// asked again.
inline constexpr std::chrono::seconds kPPServerSilenceKept{60};

// Where the server is, as messages name it: its socket, or host:port.
std::string PPPrintServerPlace(const PPCupsLibrary& cups);

// The IPP address of the queue `name` on the server ("ipp://localhost:631/
// printers/NAME"); empty when no address can be made of the name.
std::string PPQueueUri(const PPCupsLibrary& cups, const std::string& name);

// "the print server at PLACE does not answer".
std::string PPServerSilentText(const std::string& place);

// That text as a failure when the server libcups reaches now was found
// silent less than kPPServerSilenceKept ago; success otherwise, also when it
// was never asked. Asks nothing.
PPStatus PPPrintServerSilence();

// One connection to the server for the requests of one call. Every wait for
// the server gives up once it has been silent for kPPServerPatience since the
// connection began or since heard() was last called; the server is then
// silent(), and so is every connection to it made while that is remembered,
// without asking it.
class PPServerConnection : private PPNoCopy {
 public:
  explicit PPServerConnection(const PPCupsLibrary& cups);
  ~PPServerConnection();

  // The connection for libcups' calls; null when there is none.
  http_t* http() const { return http_; }
  // The server took a step: the patience starts again.
  void heard();
  // Whether the server kept silent past the patience.
  bool silent() const { return silent_; }
  // Why the last call failed: the silence, else the connection's failure,
  // else the library's last word, else `fallback`.
  std::string failure(const std::string& fallback = "the print server did not answer") const;

 private:
  static int keepWaiting(http_t* http, void* connection);
  void fallSilent();

  const PPCupsLibrary& cups_;
  std::string place_;
  http_t* http_ = nullptr;
  bool silent_ = false;
  std::string unreachable_;  // why there is no connection, when it is not the silence
  std::chrono::steady_clock::time_point deadline_;
};
