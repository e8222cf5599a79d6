// Where a PDF's bytes go: a file descriptor or a stream. The first write
// error is kept and every later write is dropped, so that a document
// reports it once it is done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class PPPdfSink {
 public:
  virtual ~PPPdfSink() = default;
  void write(std::string_view bytes);
  // Pushes buffered bytes out; false when a write failed (see error()).
  bool flush();
  const std::string& error() const { return error_; }
  uint64_t written() const { return written_; }  // bytes accepted so far

 protected:
  // Writes all of the bytes; on failure returns the cause.
  virtual std::string put(const char* data, std::size_t size) = 0;
  virtual std::string finishPut() { return {}; }

 private:
  std::string buffer_;
  std::string error_;
  uint64_t written_ = 0;
};

// Writes to an open descriptor, which stays the caller's.
class PPPdfFdSink : public PPPdfSink {
 public:
  explicit PPPdfFdSink(int fd) : fd_(fd) {}

 protected:
  std::string put(const char* data, std::size_t size) override;

 private:
  int fd_;
  uint64_t put_ = 0;       // bytes written through the descriptor
  uint64_t handedOn_ = 0;  // of them, those the disk was asked to take
};

class PPPdfStreamSink : public PPPdfSink {
 public:
  explicit PPPdfStreamSink(std::ostream& out) : out_(out) {}

 protected:
  std::string put(const char* data, std::size_t size) override;
  std::string finishPut() override;

 private:
  std::ostream& out_;
};
