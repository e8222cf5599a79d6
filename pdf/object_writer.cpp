/*
 * Writes the frame of a PDF file around bodies that callers supply. A number is reserved first and
 * may be referred to at once; writing its object later records the sink's position, and finishing
 * turns the positions into the cross-reference table and trailer. Numbers may be written in any
 * order, but one object at a time and all before the finish.
 */
#include "pdf/object_writer.h"

#include <cstdio>
#include <stdexcept>

#include "pdf/pdf_syntax.h"

namespace {
constexpr std::string_view kHeader = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

// The header goes out before any object, so a recorded offset is above 0, the value that marks an
// unwritten one.
PPObjectWriter::PPObjectWriter(PPPdfSink& sink) : sink_(sink) { sink_.write(kHeader); }

uint32_t PPObjectWriter::reserve() {
  offsets_.push_back(0);
  // The size after the push: the first number is 1, as 0 belongs to the table's free entry.
  return static_cast<uint32_t>(offsets_.size());
}

void PPObjectWriter::begin(uint32_t number) {
  if (number == 0 || number > offsets_.size()) throw std::out_of_range("an object never reserved");
  offsets_[number - 1] = sink_.written();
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

void PPObjectWriter::object(uint32_t number, const std::function<void(PPPdfSink&)>& write) {
  begin(number);
  // The callback must put out the body alone: starting another object here would nest it in this
  // one.
  write(sink_);
  sink_.write("\nendobj\n");
}

void PPObjectWriter::stream(uint32_t number, std::string_view entries, std::string_view data) {
  begin(number);
  scratch_.clear();
  scratch_ += "<<";
  scratch_ += entries;
  scratch_ += "/Length ";
  // Counts the data alone, not the line break before endstream.
  PPAppendInteger(scratch_, static_cast<int64_t>(data.size()));
  scratch_ += ">>\nstream\n";
  sink_.write(scratch_);
  sink_.write(data);
  sink_.write("\nendstream\nendobj\n");
}

std::size_t PPObjectWriter::unwritten() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < offsets_.size(); ++i) n += offsets_[i] == 0;
  return n;
}

void PPObjectWriter::finish(uint32_t root, uint32_t info, std::string_view id) {
  const uint64_t xref = sink_.written();
  // The table written as it is made, a piece at a time: a large job's
  // would take twenty bytes an object at once.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::string out;
  out.reserve(kPiece + 64);
  out += "xref\n0 ";
  // Counts entry 0 as well: three objects make "0 4".
  PPAppendInteger(out, static_cast<int64_t>(offsets_.size() + 1));
  out += "\n0000000000 65535 f\r\n";
  char entry[24];
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    // PDF fixes an entry at 20 bytes: ten digits, five digits, the letter, two spaces and a
    // two-byte line end.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n\r\n",
                  static_cast<unsigned long long>(offsets_[i]));
    out += entry;
    if (out.size() >= kPiece) {
      sink_.write(out);
      out.clear();
    }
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
