#include "cli/stderr_filter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

const char* const kChatter[] = {"libpng error:", "libpng warning:"};

bool startsChatter(const std::string& start) {
  for (const char* chatter : kChatter)
    if (std::string(chatter).compare(0, start.size(), start) == 0) return true;
  return false;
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

// Passes standard error's lines on to `to`, but for chatter. A line passes
// as soon as its start shows it is not chatter, so a progress line without
// its end still shows at once.
class Passer {
 public:
  explicit Passer(int to) : to_(to) {}

  void take(const char* data, std::size_t size) {
    std::size_t run = 0;  // start of the bytes passing on unchanged
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (state_ == Deciding) {
        start_ += c;
        run = i + 1;
        if (PPIsLibraryChatter(start_)) {
          state_ = c == '\n' ? Deciding : Dropping;
          start_.clear();
        } else if (c == '\n' || !startsChatter(start_)) {
          writeAll(to_, start_.data(), start_.size());
          state_ = c == '\n' ? Deciding : Passing;
          start_.clear();
        }
      } else if (c == '\n') {
        if (state_ == Passing) writeAll(to_, data + run, i + 1 - run);
        state_ = Deciding;
        run = i + 1;
      }
    }
    if (state_ == Passing && run < size) writeAll(to_, data + run, size - run);
  }

  void finish() {
    writeAll(to_, start_.data(), start_.size());
    start_.clear();
  }

 private:
  int to_;
  enum { Deciding, Passing, Dropping } state_ = Deciding;
  std::string start_;
};

// Reads `from` until `stop` is readable and `from` has nothing more at hand
// (a program started meanwhile may hold the pipe open for long).
void pass(int from, int stop, int to) {
  Passer passer(to);
  char buffer[4096];
  bool stopping = false;
  for (;;) {
    pollfd fds[2] = {{from, POLLIN, 0}, {stop, POLLIN, 0}};
    const int ready = ::poll(fds, 2, stopping ? 0 : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (fds[1].revents) stopping = true;
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::read(from, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      passer.take(buffer, static_cast<std::size_t>(n));
    } else if (stopping) {
      break;
    }
  }
  passer.finish();
}

}  // namespace

bool PPIsLibraryChatter(const std::string& lineStart) {
  for (const char* chatter : kChatter)
    if (lineStart.rfind(chatter, 0) == 0) return true;
  return false;
}

PPStderrFilter::PPStderrFilter() {
  int ends[2], stop[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  if (::pipe2(stop, O_CLOEXEC) != 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  original_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (original_ < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
    if (original_ >= 0) ::close(original_);
    original_ = -1;
    for (int fd : {ends[0], ends[1], stop[0], stop[1]}) ::close(fd);
    return;
  }
  ::close(ends[1]);
  pipeRead_ = ends[0];
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  reader_ = std::thread(pass, pipeRead_, stopRead_, original_);
}

PPStderrFilter::~PPStderrFilter() {
  if (original_ < 0) return;
  std::fflush(stderr);
  ::dup2(original_, STDERR_FILENO);
  ::close(stopWrite_);  // the reader passes on what is at hand and ends
  reader_.join();
  for (int fd : {pipeRead_, stopRead_, original_}) ::close(fd);
}
