// Numbered objects written in order to a sink, each one's offset kept for
// the cross-reference table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include "engine/mapped_array.h"
#include "pdf/output_sink.h"

class PPObjectWriter {
 public:
  explicit PPObjectWriter(PPPdfSink& sink);

  // A number for an object to write later.
  uint32_t reserve();
  // "n 0 obj <body> endobj" for a reserved number.
  void object(uint32_t number, std::string_view body);
  // The same, the body written to the sink by `write` in pieces: for one
  // too large to be held at once.
  void object(uint32_t number, const std::function<void(PPPdfSink&)>& write);
  // A stream object: the dictionary's entries (without << >> and /Length)
  // and the bytes, already encoded as the entries say.
  void stream(uint32_t number, std::string_view entries, std::string_view data);
  // The cross-reference table and the trailer; every reserved number must
  // have been written.
  void finish(uint32_t root, uint32_t info, std::string_view id);

  // Objects reserved but not written.
  std::size_t unwritten() const;
  PPPdfSink& sink() { return sink_; }

 private:
  void begin(uint32_t number);
  PPPdfSink& sink_;
  // By number - 1; 0 while unwritten. Grown without a copy: a large job
  // has millions.
  PPMappedArray<uint64_t> offsets_;
  std::string scratch_;
};

// "n 0 R"
void PPAppendReference(std::string& out, uint32_t number);
