#include "engine/standard_error_hold.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr int kTests = 8;

struct Held {
  std::mutex mutex;
  bool dropping = false;
  int original = -1;  // standard error as the program started
  int memory = -1;    // what is written to it while held
  int holders = 0;
  PPChatterTest tests[kTests] = {};  // of every hold since the first of the holders
  int testCount = 0;
};

// Made on first use and never destroyed: a hold on a thread that outlives
// main still finds it.
Held& held() {
  static Held* h = new Held;
  return *h;
}

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void closeDescriptors(Held& h) {
  if (h.original >= 0) ::close(h.original);
  if (h.memory >= 0) ::close(h.memory);
  h.original = h.memory = -1;
}

// What was written while held, the memory emptied for the next hold.
std::string takeHeld(Held& h) {
  std::string text;
  char buffer[4096];
  ::lseek(h.memory, 0, SEEK_SET);
  ssize_t n;
  while ((n = ::read(h.memory, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  if (::ftruncate(h.memory, 0) == 0) ::lseek(h.memory, 0, SEEK_SET);
  return text;
}

bool isChatter(const Held& h, std::string_view line) {
  return std::any_of(h.tests, h.tests + h.testCount,
                     [line](PPChatterTest test) { return test(line); });
}

// Passes on the held lines but the chatter.
void passOn(const Held& h, const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    if (!isChatter(h, line)) writeAll(STDERR_FILENO, line.data(), line.size());
    start = end;
  }
}

}  // namespace

PPLibraryChatterDropped::PPLibraryChatterDropped() {
  Held& h = held();
  const std::lock_guard<std::mutex> lock(h.mutex);
  if (h.dropping || h.holders > 0) return;
  closeDescriptors(h);
  h.memory = ::memfd_create("folioscope-library-output", MFD_CLOEXEC);
  h.original = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  h.dropping = h.memory >= 0 && h.original >= 0;
  if (!h.dropping) closeDescriptors(h);
}

PPLibraryChatterDropped::~PPLibraryChatterDropped() {
  Held& h = held();
  const std::lock_guard<std::mutex> lock(h.mutex);
  h.dropping = false;
  if (h.holders == 0) closeDescriptors(h);  // else the last hold closes them
}

PPStandardErrorHold::PPStandardErrorHold(PPChatterTest chatter) {
  Held& h = held();
  const std::lock_guard<std::mutex> lock(h.mutex);
  if (!h.dropping) return;
  if (h.holders == 0) {
    std::fflush(stderr);
    if (::dup2(h.memory, STDERR_FILENO) < 0) return;
  }
  ++h.holders;
  holding_ = true;
  if (std::find(h.tests, h.tests + h.testCount, chatter) == h.tests + h.testCount &&
      h.testCount < kTests)
    h.tests[h.testCount++] = chatter;
}

PPStandardErrorHold::~PPStandardErrorHold() {
  if (!holding_) return;
  Held& h = held();
  const std::lock_guard<std::mutex> lock(h.mutex);
  if (--h.holders > 0) return;
  std::fflush(stderr);
  ::dup2(h.original, STDERR_FILENO);
  passOn(h, takeHeld(h));
  h.testCount = 0;
  if (!h.dropping) closeDescriptors(h);
}

void PPWriteStandardError(std::string_view text) {
  Held& h = held();
  const std::lock_guard<std::mutex> lock(h.mutex);
  writeAll(h.holders > 0 ? h.original : STDERR_FILENO, text.data(), text.size());
}
