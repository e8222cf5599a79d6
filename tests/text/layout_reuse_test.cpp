// A layout laid out into again and again: each line as laid out afresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_layout.h"
#include "text/text_font.h"

namespace {

// The runs' glyphs, positions and clusters in visual order, run by run.
struct Flat {
  // Glyphs, clusters and positions of all runs are strung together, and the counts keep the
  // borders between runs comparable.
  std::vector<const PPFace*> faces;
  std::vector<std::size_t> begins, ends, counts;
  std::vector<bool> rightToLeft;
  std::vector<uint32_t> glyphs, clusters;
  std::vector<double> x, y;
  double advance = 0;
  bool operator==(const Flat& o) const {
    // Positions and advances are compared exactly, without a tolerance: the same line must give
    // the same numbers whichever layout it went into.
    return faces == o.faces && begins == o.begins && ends == o.ends && counts == o.counts &&
           rightToLeft == o.rightToLeft && glyphs == o.glyphs && clusters == o.clusters &&
           x == o.x && y == o.y && advance == o.advance;
  }
};

// Reads each run through the layout's accessors and leaves out where the run starts in the arrays,
// so the comparison is about what the runs show and not how they are stored.
Flat flat(const PPLineLayout& layout) {
  Flat f;
  f.advance = layout.advance;
  for (const PPGlyphRun& run : layout.runs) {
    f.faces.push_back(run.face);
    f.begins.push_back(run.begin);
    f.ends.push_back(run.end);
    f.counts.push_back(run.count);
    f.rightToLeft.push_back(run.rightToLeft);
    for (uint32_t g : layout.glyphsOf(run)) f.glyphs.push_back(g);
    for (uint32_t c : layout.clustersOf(run)) f.clusters.push_back(c);
    for (double v : layout.xOf(run)) f.x.push_back(v);
    for (double v : layout.yOf(run)) f.y.push_back(v);
  }
  return f;
}

// The order matters: a long line is followed by a short and an empty one, so anything left over
// from the line before would show. Tabs, blanks alone, a control byte and bytes that are not valid
// UTF-8 are among the contents.
const std::vector<std::string> kLines = {
    "A longer line of several words, with\ttabs\tand  two blanks, office affine",
    "short",
    "",
    "ab \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D cd \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 12",
    "\t\tx\x01y \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC",
    "   ",
    "e\xCC\x81 a\xCC\x88 \xff\xfe end",
};

TEST(LayoutReuse, ALineLaidOutIntoAUsedLayoutIsAsLaidOutAfresh) {
  PPTextFont font("Times New Roman", 0, 10);
  PPLineLayout reused;
  // In the second pass the first line follows the last one, and every line meets a layout that has
  // already held all the others.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& line : kLines) {
      PPLayOutLine(font, line, reused);
      EXPECT_TRUE(flat(reused) == flat(PPLayOutLine(font, line))) << line;
      // The flat copy sees only what the runs refer to; the sizes show that the parallel arrays as
      // a whole still match, with no entries left behind in just one of them.
      EXPECT_EQ(reused.glyphs.size(), reused.x.size()) << line;
      EXPECT_EQ(reused.glyphs.size(), reused.y.size()) << line;
      EXPECT_EQ(reused.glyphs.size(), reused.clusters.size()) << line;
    }
  }
}

TEST(LayoutReuse, AShorterLineKeepsTheStorage) {
  PPTextFont font("Arial", 0, 12);
  PPLineLayout layout;
  PPLayOutLine(font, kLines[0], layout);
  // Noted before the second layout: unchanged addresses afterwards mean that the arrays were
  // refilled in place and not allocated again.
  const uint32_t* glyphs = layout.glyphs.data();
  const double* x = layout.x.data();
  const PPGlyphRun* runs = layout.runs.data();
  PPLayOutLine(font, "a shorter line", layout);
  EXPECT_EQ(layout.glyphs.data(), glyphs);
  EXPECT_EQ(layout.x.data(), x);
  EXPECT_EQ(layout.runs.data(), runs);
  // One run for each of the three words, none left from the longer line.
  EXPECT_EQ(layout.runs.size(), 3u);
}

TEST(LayoutReuse, AnAddedRunCopiesItsGlyphs) {
  PPTextFont font("Arial", 0, 12);
  const PPLineLayout from = PPLayOutLine(font, "ab cd");
  PPLineLayout to;
  // The second run is the word cd, which starts at byte 3 of the line, after ab and the blank.
  const PPGlyphRun& second = from.runs.at(1);
  const PPGlyphRun& added = to.addRun(second, from.glyphsOf(second), from.xOf(second),
                                      from.yOf(second), from.clustersOf(second));
  // The start in the arrays is counted anew in the receiving layout, hence 0, while begin still
  // refers to the text and stays 3.
  EXPECT_EQ(added.first, 0u);
  EXPECT_EQ(added.count, second.count);
  EXPECT_EQ(added.begin, 3u);
  ASSERT_EQ(to.glyphs.size(), second.count);
  for (std::size_t g = 0; g < second.count; ++g) {
    EXPECT_EQ(to.glyphs[g], from.glyphsOf(second)[g]);
    EXPECT_EQ(to.x[g], from.xOf(second)[g]);
    EXPECT_EQ(to.clusters[g], from.clustersOf(second)[g]);
  }
}

}  // namespace
