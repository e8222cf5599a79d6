#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/layout_measure.h"
#include "text/line_layout.h"
#include "text/text_font.h"
#include "text/visual_order.h"

namespace {

// The byte offsets of the glyphs, left to right.
std::vector<uint32_t> clustersLeftToRight(const PPLineLayout& line) {
  std::vector<uint32_t> out;
  double lastX = -1;
  for (const PPGlyphRun& run : line.runs) {
    const auto x = line.xOf(run);
    const auto clusters = line.clustersOf(run);
    for (std::size_t g = 0; g < run.count; ++g) {
      EXPECT_GE(x[g], lastX) << "positions grow left to right";
      lastX = x[g];
      out.push_back(clusters[g]);
    }
  }
  return out;
}

// שלום עולם: shin lamed vav final-mem, blank, ayin vav lamed final-mem.
const std::string kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";

TEST(VisualOrder, AHebrewLineShowsRightToLeft) {
  PPTextFont font("Arial", 0, 12);
  const PPLineLayout line = PPLayOutLine(font, kHebrew);
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_TRUE(line.runs[0].rightToLeft);
  // The second word comes first from the left, each word's letters reversed.
  EXPECT_EQ(clustersLeftToRight(line),
            (std::vector<uint32_t>{15, 13, 11, 9, 6, 4, 2, 0}));
  for (const PPGlyphRun& run : line.runs)
    for (uint32_t g : line.glyphsOf(run)) EXPECT_NE(g, 0u) << "the face has Hebrew";
}

TEST(VisualOrder, MixedHebrewAndLatinKeepsLatinForward) {
  PPTextFont font("Times New Roman", 0, 12);
  // "ab שלום cd" in a left-to-right paragraph: ab, the Hebrew reversed, cd.
  const std::string line = "ab \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D cd";
  EXPECT_EQ(clustersLeftToRight(PPLayOutLine(font, line)),
            (std::vector<uint32_t>{0, 1, 9, 7, 5, 3, 12, 13}));
  // A right-to-left paragraph: cd, then the Hebrew, then ab, Latin forward.
  const std::string rtl = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ab cd";
  EXPECT_EQ(clustersLeftToRight(PPLayOutLine(font, rtl)),
            (std::vector<uint32_t>{9, 10, 12, 13, 6, 4, 2, 0}));
  // Numbers inside Hebrew stay left to right.
  const std::string number = "\xD7\xA9\xD7\x9C 12";
  EXPECT_EQ(clustersLeftToRight(PPLayOutLine(font, number)),
            (std::vector<uint32_t>{5, 6, 2, 0}));
}

TEST(VisualOrder, TheWidthDoesNotDependOnTheOrder) {
  PPTextFont font("Times New Roman", 0, 12);
  const std::string line = "ab \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D cd";
  const PPLineLayout laidOut = PPLayOutLine(font, line);
  const int64_t sum = font.shape("ab").advance + font.shape("cd").advance +
                      font.shape("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D").advance +
                      2 * font.blankAdvance();
  EXPECT_DOUBLE_EQ(laidOut.advance, static_cast<double>(sum) / kPPTicksPerPoint);
  PPLayoutMeasure measure(font, 96);
  EXPECT_EQ(measure.advanceTicks(line), measure.advanceTicks("ab cd") +
                                            measure.advanceTicks(" ") +
                                            measure.advanceTicks("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));
}

TEST(VisualOrder, OnlyRightToLeftLinesAreReordered) {
  EXPECT_FALSE(PPNeedsVisualOrder("plain text, déjà vu, Привет"));
  EXPECT_TRUE(PPNeedsVisualOrder(kHebrew));
  EXPECT_TRUE(PPNeedsVisualOrder("a \xE2\x80\xAE b")) << "a right-to-left override";
  EXPECT_EQ(PPVisualOrder("ab cd", {{0, 2}, {2, 3}, {3, 5}}),
            (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
