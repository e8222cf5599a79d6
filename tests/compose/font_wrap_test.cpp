// Word wrap in a real font gives exactly the lines that measuring every
// candidate line in full gives.
#include <gtest/gtest.h>

#include <random>

#include "compose/font.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "text/layout_measure.h"

namespace {

// The pieces of all the lines go into one list, so that one comparison covers every text at once
// and keeps their order.
std::vector<std::string> wrap(const std::vector<std::string>& lines, int maxWidth,
                              const PPTextMeasure& m) {
  std::vector<std::string> out;
  for (const auto& l : lines) PPWrapLineInto(l, maxWidth, m, out);
  return out;
}

// Each line is wrapped twice, with the measure under test and with one built over it, so a
// difference comes from how the two measure and not from the font or the text.
TEST(FontWrap, FastPathMatchesFullMeasurement) {
  std::vector<std::string> lines;
  for (auto block : {PPWelcomeBlock(), PPPagedBlock(), PPLettersBlock(), PPCodeBlock()})
    for (auto& l : PPSplitLines(PPRepeatTrimmed(block, 3))) lines.push_back(l);
  std::mt19937 rng(7);
  // Two blanks among 83 characters make words of about forty letters on average, so the narrowest
  // width also meets words too long for a line.
  const std::string alphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:'\"!?()-AVWTYLfi  ";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), len(0, 600);
  // The seed is fixed, so a failure comes back on the next run; a length of 0 gives an empty line.
  for (int i = 0; i < 400; ++i) {
    std::string l;
    for (std::size_t n = len(rng); n > 0; --n) l += alphabet[pick(rng)];
    lines.push_back(l);
  }
  // Characters of two and three bytes, where counting bytes and counting characters differ.
  lines.push_back("caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 12 \xE2\x80\x94 dash");
  // Control bytes are laid out by their place in the line.
  lines.push_back(std::string("\xE2\x80\x9Cquote\0\0\0\0\b\x03\0\x10\0ab c\0\rond li\0", 30));
  lines.push_back("tab\tseparated words\tand\tmore\twords here and\tthere");

  struct Case { const char* face; double points; int style; };
  for (auto c : {Case{"Times New Roman", 10, 0}, Case{"Arial", 12, 1},
                 Case{"DejaVu Sans", 9.3, 2}}) {
    PPFont font(c.face, c.points, c.style);
    PPLayoutMeasure fast(font.text(), 96);
    PPFullLineMeasure full(fast);
    for (int maxWidth : {60, 576, 1200}) {
      ASSERT_EQ(wrap(lines, maxWidth, fast), wrap(lines, maxWidth, full))
          << c.face << " at " << maxWidth;
    }
  }
}

}  // namespace
