// Where a PDF's bytes go: a file descriptor or a stream. The first write
// error is kept and every later write is dropped, so that a document
// reports it once it is done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/status.h"

class PPPdfSink {
 public:
  virtual ~PPPdfSink() = default;
  void write(std::string_view bytes);
  // Pushes buffered bytes out; the first write error, if any.
  PPStatus flush();
  // The first write error so far, if any.
  const PPStatus& status() const { return status_; }
  uint64_t written() const { return written_; }  // bytes accepted so far

 protected:
  // Writes all of the bytes.
  virtual PPStatus put(const char* data, std::size_t size) = 0;
  virtual PPStatus finishPut() { return {}; }

 private:
  std::string buffer_;
  PPStatus status_;
  uint64_t written_ = 0;
};

// Writes to an open descriptor, which stays the caller's.
class PPPdfFdSink : public PPPdfSink {
 public:
  explicit PPPdfFdSink(int fd) : fd_(fd) {}

 protected:
  PPStatus put(const char* data, std::size_t size) override;

 private:
  int fd_;
  uint64_t put_ = 0;       // bytes written through the descriptor
  uint64_t handedOn_ = 0;  // of them, those the disk was asked to take
};

class PPPdfStreamSink : public PPPdfSink {
 public:
  explicit PPPdfStreamSink(std::ostream& out) : out_(out) {}

 protected:
  PPStatus put(const char* data, std::size_t size) override;
  PPStatus finishPut() override;

 private:
  std::ostream& out_;
};
