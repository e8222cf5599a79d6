// Documents holding tabs and other control bytes wrap in a real font
// exactly as measuring every candidate line in full wraps them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compose/font.h"
#include "engine/pagination.h"
#include "text/layout_measure.h"

namespace {

std::vector<std::string> wrap(const std::vector<std::string>& lines, int maxWidth,
                              const PPTextMeasure& m) {
  std::vector<std::string> out;
  // Each call appends its pieces to the same list, so a break placed differently in one line shows
  // up when the lists are compared.
  for (const auto& l : lines) PPWrapLineInto(l, maxWidth, m, out);
  return out;
}

TEST(DocumentBytes, ControlBytesWrapAsMeasuredInFull) {
  std::mt19937 rng(11);
  static const char kBytes[] = "abcdefgIlmW.,  \t\t\x01\x14\x1f\x7f" "\0";
  // The explicit length drops only the literal's own terminator; building the string from the
  // pointer alone would stop at the NUL.
  const std::string alphabet(kBytes, sizeof kBytes - 1);  // the NUL byte included
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), len(0, 300);
  std::vector<std::string> lines = {"\x01\x14\x00\x01windowsl In\te1252 \x93quote",
                                    "tab\tin\tevery\tword of\ta line that\twraps\tsomewhere"};
  for (int i = 0; i < 300; ++i) {
    std::string l;
    for (std::size_t n = len(rng); n > 0; --n) l += alphabet[pick(rng)];
    lines.push_back(l);
  }
  // A proportional and a fixed-width face are both tried, since character widths decide where
  // lines break.
  for (const char* face : {"Times New Roman", "DejaVu Sans Mono"}) {
    PPFont font(face, 10, 0);
    PPLayoutMeasure fast(font.text(), 96);
    // The full measure is built on the fast one, so both work from the same font and settings.
    PPFullLineMeasure full(fast);
    for (int maxWidth : {40, 192, 576})
      EXPECT_EQ(wrap(lines, maxWidth, fast), wrap(lines, maxWidth, full)) << face << " at " << maxWidth;
  }
}

}  // namespace
