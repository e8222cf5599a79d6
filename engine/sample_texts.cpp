/*
 * Builds the sample documents from a shared set of sentences and repeats a block to make longer
 * ones. The prose builders write each paragraph as one long line and leave fitting it to the page
 * to word wrap. Every block ends with line ends, so repeated copies start on a fresh line, and the
 * repeater then trims only the outer ends.
 */
#include "engine/sample_texts.h"

#include <cstdlib>

#include "engine/number_forms.h"

namespace {

constexpr const char* kDefaultDownloadAddress = "https://folioscope.example/download";
constexpr std::string_view CRLF = "\r\n";

std::string heading() { return std::string(27, ' ') + "Welcome to Folioscope"; }

// The trailing space parts this from P2, which both prose builders append directly.
const char* const P1 =
    "Folioscope allows programmers to add print preview of text files to their applications. ";
const char* const P2 =
    "As a DLL, Folioscope can be easily added to easily applications with only a few "
    "modifications. Source code is also available and allows the programmer to integrate "
    "Folioscope features directly into their applications.\"";
const char* const P3 =
    "A stand alone file viewer, which includes Folioscope features, is also included in the "
    "Folioscope distribution";
const char* const P4 = "Preview of files can be done at various zoom factors, up to 400%. ";
const char* const P5 = "Header and footers are supported, each with the option to include images.";
const char* const P6 =
    "Printer selection, margin setting, portrait/landscape selection, page numbering are just a "
    "few of Folioscope's features.";
const char* const P7 =
    "Printing of individual pages, a page range, or the entire document is supported.";

std::string downloadLine() { return "Folioscope is available at " + PPDownloadAddress(); }

}  // namespace

std::string PPDownloadAddress() {
  const char* env = std::getenv("FOLIOSCOPE_DOWNLOAD_URL");
  // A variable that is set but empty counts as unset. It is read on every call, so a block holds
  // the address as it was when built.
  return env && *env ? env : kDefaultDownloadAddress;
}

std::string PPWelcomeBlock() {
  std::string w = heading();
  w += CRLF; w += CRLF;
  w += P1; w += P2; w += P3;
  w += CRLF; w += CRLF;
  w += P4; w += P5; w += P6; w += P7;
  w += CRLF; w += CRLF;
  w += downloadLine();
  w += CRLF; w += CRLF;
  return w;
}

std::string PPPagedBlock() {
  std::string b = heading();
  b += CRLF; b += CRLF;
  b += P1; b += P2;
  // The marker needs a line to itself and matches the default PPCustomFFText. The three markers
  // divide the block into four parts.
  b += CRLF; b += ".Page"; b += CRLF;
  b += P3;
  b += CRLF; b += ".Page"; b += CRLF;
  b += P4; b += P5;
  b += CRLF; b += CRLF;
  b += P6; b += P7;
  b += CRLF; b += ".Page"; b += CRLF;
  b += downloadLine();
  b += CRLF; b += CRLF;
  return b;
}

std::string PPLettersBlock() {
  return " abc\r\n    def\r\n    ghi\r\njkl\r\nmno\r\n  pqr\r\n  stu\r\n";
}

std::string PPCodeBlock() {
  return " code\r\n    program\r\n    Loop\r\n    While\r\nfunction\r\nprocedure\r\n  loop\r\n"
         "  while\r\n";
}

std::string PPRepeatTrimmed(std::string_view block, std::size_t times) {
  // Trimming only touches the CR LF pairs at the very ends, so the trimmed
  // whole is the repetition of the block between its first and last kept bytes.
  std::string_view core = PPTrimLineEnds(block);
  // With no copies, the size minus the tail below would wrap around; with nothing but line ends in
  // the block, the trimmed result is empty anyway.
  if (times == 0 || core.empty()) return {};
  // This needs core to be a view into block. For CR LF "ab" CR LF twice, head and tail are 2, and
  // the 12 bytes joined shrink to 8: "ab", two CR LF pairs, "ab".
  std::size_t head = static_cast<std::size_t>(core.data() - block.data());
  std::size_t tail = block.size() - head - core.size();
  std::string text;
  text.reserve(block.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(block);
  text.erase(text.size() - tail);
  text.erase(0, head);
  return text;
}
