#include "images/decoder_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool chatterDropped = false;

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

PPDecoderChatterDropped::PPDecoderChatterDropped() : dropped_(chatterDropped, true) {}

bool PPIsDecoderChatter(std::string_view line) {
  return line.rfind("libpng error:", 0) == 0 || line.rfind("libpng warning:", 0) == 0;
}

PPDecoderOutputScope::PPDecoderOutputScope() {
  if (!chatterDropped) return;
  std::fflush(stderr);
  held_ = ::memfd_create("folioscope-decoder-output", MFD_CLOEXEC);
  if (held_ < 0) return;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(held_);
    saved_ = held_ = -1;
  }
}

PPDecoderOutputScope::~PPDecoderOutputScope() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::string held;
  char buffer[4096];
  ssize_t n;
  ::lseek(held_, 0, SEEK_SET);
  while ((n = ::read(held_, buffer, sizeof buffer)) > 0) held.append(buffer, static_cast<std::size_t>(n));
  ::close(held_);
  std::size_t start = 0;
  while (start < held.size()) {
    std::size_t end = held.find('\n', start);
    end = end == std::string::npos ? held.size() : end + 1;
    const std::string_view line(held.data() + start, end - start);
    if (!PPIsDecoderChatter(line)) writeAll(STDERR_FILENO, line.data(), line.size());
    start = end;
  }
}
