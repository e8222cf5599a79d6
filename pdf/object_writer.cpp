/*
 * Frames objects and records where each one starts, so that finish can list the offsets. Numbers
 * come from reserve and may be written in any order; finish comes last. The header goes out on
 * construction, so a written object's offset is above 0 and 0 can stand for unwritten.
 */
#include "pdf/object_writer.h"

#include <cstdio>

#include "pdf/pdf_syntax.h"

namespace {
constexpr std::string_view kHeader = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

PPObjectWriter::PPObjectWriter(PPPdfSink& sink) : sink_(sink) { sink_.write(kHeader); }

uint32_t PPObjectWriter::reserve() {
  offsets_.push_back(0);
  return static_cast<uint32_t>(offsets_.size());
}

void PPObjectWriter::begin(uint32_t number) {
  // Taken before the object's first byte goes out, so that the offset points at its number. A
  // number that was not reserved makes at() throw.
  offsets_.at(number - 1) = sink_.written();
  scratch_.clear();
  PPAppendInteger(scratch_, number);
  scratch_ += " 0 obj\n";
  sink_.write(scratch_);
}

void PPObjectWriter::object(uint32_t number, std::string_view body) {
  begin(number);
  sink_.write(body);
  sink_.write("\nendobj\n");
}

void PPObjectWriter::stream(uint32_t number, std::string_view entries, std::string_view data) {
  begin(number);
  // Free for reuse, as begin has already passed its text to the sink.
  scratch_.clear();
  scratch_ += "<<";
  scratch_ += entries;
  scratch_ += "/Length ";
  PPAppendInteger(scratch_, static_cast<int64_t>(data.size()));
  scratch_ += ">>\nstream\n";
  sink_.write(scratch_);
  sink_.write(data);
  sink_.write("\nendstream\nendobj\n");
}

std::size_t PPObjectWriter::unwritten() const {
  std::size_t n = 0;
  for (uint64_t at : offsets_) n += at == 0;
  return n;
}

void PPObjectWriter::finish(uint32_t root, uint32_t info, std::string_view id) {
  const uint64_t xref = sink_.written();
  std::string out;
  out.reserve(40 + 20 * offsets_.size());
  out += "xref\n0 ";
  // One more than the objects, for the free entry 0: three objects give 4.
  PPAppendInteger(out, static_cast<int64_t>(offsets_.size() + 1));
  out += "\n0000000000 65535 f\r\n";
  char entry[24];
  for (uint64_t at : offsets_) {
    // Entries must be exactly 20 bytes, as readers find them by multiplication: an offset of 17
    // gives 0000000017 00000 n and the two line end bytes.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n\r\n", static_cast<unsigned long long>(at));
    out += entry;
  }
  out += "trailer\n<</Size ";
  PPAppendInteger(out, static_cast<int64_t>(offsets_.size() + 1));
  out += "/Root ";
  PPAppendReference(out, root);
  out += "/Info ";
  PPAppendReference(out, info);
  out += "/ID[<";
  out += id;
  out += "><";
  out += id;
  out += ">]>>\nstartxref\n";
  PPAppendInteger(out, static_cast<int64_t>(xref));
  out += "\n%%EOF\n";
  sink_.write(out);
}

void PPAppendReference(std::string& out, uint32_t number) {
  PPAppendInteger(out, number);
  out += " 0 R";
}
