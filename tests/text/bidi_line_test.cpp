// Lines in the visual order of the Unicode bidirectional algorithm, in the
// paragraph direction given or their own, with mirrored brackets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text/line_layout.h"
#include "text/text_font.h"
#include "text/visual_order.h"

namespace {

// A glyph as it shows: its character's byte offset, its id and its x.
struct Shown {
  uint32_t cluster, id;
  double x;
};

// The line's glyphs, left to right.
std::vector<Shown> leftToRight(const PPLineLayout& line) {
  std::vector<Shown> out;
  for (const PPGlyphRun& run : line.runs)
    for (std::size_t g = 0; g < run.count; ++g)
      out.push_back({line.clustersOf(run)[g], line.glyphsOf(run)[g], line.xOf(run)[g]});
  return out;
}

// The byte offsets of the glyphs' characters, left to right.
std::vector<uint32_t> clustersLeftToRight(const PPLineLayout& line) {
  std::vector<uint32_t> out;
  double lastX = -1;
  for (const Shown& g : leftToRight(line)) {
    EXPECT_GE(g.x, lastX) << "positions grow left to right";
    lastX = g.x;
    out.push_back(g.cluster);
  }
  return out;
}

// Hebrew שלום (shin lamed vav final mem) and Arabic مرحبا (meem reh hah beh alef),
// two bytes a letter.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kMarhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

enum class Direction { Own, LeftToRight, RightToLeft };

struct OrderCase {
  const char* what;
  std::string line;
  Direction direction;
  bool rightToLeft;  // the paragraph's
  std::vector<uint32_t> order;
};

const OrderCase kOrders[] = {
    {"the period of a right-to-left line at its left, one blank each", kShalom + " and Latin.",
     Direction::Own, true, {18, 9, 10, 11, 13, 14, 15, 16, 17, 6, 4, 2, 0}},
    {"brackets round Hebrew", "(" + kShalom + ")", Direction::Own, true, {9, 7, 5, 3, 1, 0}},
    {"brackets in a left-to-right line", "a (" + kShalom + ") b", Direction::Own, false,
     {0, 2, 9, 7, 5, 3, 11, 13}},
    {"Arabic, a number and a period", kMarhaba + " 123.", Direction::Own, true,
     {14, 11, 12, 13, 8, 6, 4, 2, 0}},
    {"a Latin piece of a right-to-left paragraph", "and Latin.", Direction::RightToLeft, true,
     {9, 0, 1, 2, 4, 5, 6, 7, 8}},
    {"the same piece on its own", "and Latin.", Direction::Own, false,
     {0, 1, 2, 4, 5, 6, 7, 8, 9}},
    {"a Hebrew piece of a left-to-right paragraph", kShalom + " ab", Direction::LeftToRight,
     false, {6, 4, 2, 0, 9, 10}},
    {"the same piece on its own", kShalom + " ab", Direction::Own, true, {9, 10, 6, 4, 2, 0}},
};

class BidiLine : public testing::Test {
 protected:
  PPTextFont font{"DejaVu Sans", 0, 12};

  PPLineLayout laidOut(const std::string& line, Direction d) {
    PPLineLayout layout;
    if (d == Direction::Own)
      PPLayOutLine(font, line, layout);
    else
      PPLayOutLine(font, line, d == Direction::RightToLeft, layout);
    return layout;
  }
  uint32_t glyphOf(char32_t c) {
    hb_codepoint_t id = 0;
    EXPECT_TRUE(hb_font_get_nominal_glyph(font.sized(font.face()), c, &id));
    return id;
  }
};

TEST_F(BidiLine, GlyphsShowInTheUnicodeVisualOrder) {
  ASSERT_EQ(std::filesystem::path(font.face().where().file).filename(), "DejaVuSans.ttf");
  for (const OrderCase& c : kOrders) {
    SCOPED_TRACE(c.what);
    const PPLineLayout layout = laidOut(c.line, c.direction);
    EXPECT_EQ(clustersLeftToRight(layout), c.order);
    EXPECT_EQ(layout.rightToLeft, c.rightToLeft);
    for (uint32_t g : layout.glyphs) EXPECT_NE(g, 0u) << "the face has every character";
    EXPECT_EQ(layout.advance, laidOut(c.line, Direction::LeftToRight).advance)
        << "the width does not depend on the order";
  }
}

TEST_F(BidiLine, BlanksKeepTheirWidthWhereTheyShow) {
  // ".and Latin שלום": nothing between the period and "and", one blank
  // between "and" and "Latin".
  const std::vector<Shown> shown = leftToRight(laidOut(kShalom + " and Latin.", Direction::Own));
  ASSERT_EQ(shown.size(), 13u);
  ASSERT_EQ(shown[0].cluster, 18u);
  ASSERT_EQ(shown[1].cluster, 9u);
  ASSERT_EQ(shown[4].cluster, 13u);
  const double k = 1.0 / kPPTicksPerPoint;
  EXPECT_DOUBLE_EQ(shown[1].x, static_cast<double>(font.shape(".").advance) * k);
  EXPECT_DOUBLE_EQ(shown[4].x - shown[1].x,
                   static_cast<double>(font.shape("and").advance + font.blankAdvance()) * k);
}

TEST_F(BidiLine, BracketsOfARightToLeftRunAreMirrored) {
  // Logical "(" and ")" round Hebrew: the leftmost glyph, the closing
  // bracket's character, is drawn as "(", the rightmost as ")".
  for (const std::string& line : {"(" + kShalom + ")", kShalom + " (" + kShalom + ")"}) {
    SCOPED_TRACE(line);
    const PPLineLayout layout = laidOut(line, Direction::Own);
    const std::vector<Shown> shown = leftToRight(layout);
    const uint32_t close = static_cast<uint32_t>(line.size() - 1);
    const uint32_t open = close - 9;
    ASSERT_EQ(shown.front().cluster, close);
    EXPECT_EQ(shown.front().id, glyphOf('('));
    for (const Shown& g : shown) {
      if (g.cluster == open) {
        EXPECT_EQ(g.id, glyphOf(')'));
      }
    }
    for (const PPGlyphRun& run : layout.runs) EXPECT_TRUE(run.rightToLeft);
  }
  // In a left-to-right run they stay as they are.
  const std::vector<Shown> ltr = leftToRight(laidOut("a (" + kShalom + ") b", Direction::Own));
  ASSERT_EQ(ltr.size(), 8u);
  EXPECT_EQ(ltr[1].id, glyphOf('('));
  EXPECT_EQ(ltr[6].id, glyphOf(')'));
}

TEST(BidiParagraph, TheFirstStrongCharacterGivesTheDirection) {
  struct Case {
    std::string line;
    bool rightToLeft;
  };
  const Case cases[] = {
      {kShalom + " and Latin.", true},
      {"and " + kShalom, false},
      {"123 (" + kShalom + ") abc", true},
      {"... " + kMarhaba, true},
      {"\xE2\x81\xA6" "abc\xE2\x81\xA9 " + kShalom, true},  // an isolate is passed over
      {"12 34 .,", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PPRightToLeftParagraph(c.line), c.rightToLeft) << c.line;
}

TEST(BidiParagraph, RunsAreReversedFromTheHighestLevelDown) {
  struct Case {
    std::vector<uint8_t> levels;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 1, 1}, {2, 1, 0}},
      {{0, 1, 1, 0}, {0, 2, 1, 3}},
      {{1, 2, 2, 1, 1}, {4, 3, 1, 2, 0}},
      {{1, 2, 1, 2}, {3, 2, 1, 0}},
      {{0, 2, 2}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> order;
    PPReorderLevels(c.levels, order);
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
