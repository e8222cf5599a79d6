#include "pdf/output_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
// Written bytes handed to the disk in pieces this large while the job goes
// on, so that the sync at its end has little left to wait for.
constexpr uint64_t kWritebackStep = uint64_t{4} << 20;
}

void PPPdfSink::write(std::string_view bytes) {
  if (!status_.ok()) return;
  written_ += bytes.size();
  if (buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  if (!buffer_.empty()) {
    status_ = put(buffer_.data(), buffer_.size());
    buffer_.clear();
    if (!status_.ok()) return;
  }
  if (bytes.size() < kBufferSize) {
    buffer_.append(bytes);
  } else {
    status_ = put(bytes.data(), bytes.size());
  }
}

PPStatus PPPdfSink::flush() {
  if (status_.ok() && !buffer_.empty()) status_ = put(buffer_.data(), buffer_.size());
  buffer_.clear();
  if (status_.ok()) status_ = finishPut();
  return status_;
}

PPStatus PPPdfFdSink::put(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return PPStatus::failure(std::string("cannot write the PDF: ") + std::strerror(errno));
    }
    if (n == 0) return PPStatus::failure("cannot write the PDF: the output accepted no bytes");
    data += n;
    size -= static_cast<std::size_t>(n);
    put_ += static_cast<uint64_t>(n);
  }
  if (put_ - handedOn_ >= kWritebackStep) {
    // Only a start: a descriptor that cannot take it (a pipe) says so and
    // is written as ever.
    (void)::sync_file_range(fd_, static_cast<off_t>(handedOn_),
                            static_cast<off_t>(put_ - handedOn_), SYNC_FILE_RANGE_WRITE);
    handedOn_ = put_;
  }
  return {};
}

PPStatus PPPdfStreamSink::put(const char* data, std::size_t size) {
  out_.write(data, static_cast<std::streamsize>(size));
  if (!out_) return PPStatus::failure("cannot write the PDF: the output stream failed");
  return {};
}

PPStatus PPPdfStreamSink::finishPut() {
  out_.flush();
  if (!out_) return PPStatus::failure("cannot write the PDF: the output stream failed");
  return {};
}
