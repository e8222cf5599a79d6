// Right-to-left text is drawn in visual order: the words and letters of a
// drawn line found where the single words and letters, drawn alone, show.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "compose/drawn_text.h"
#include "compose/font.h"

namespace {

using drawn_text::drawn;
using drawn_text::find;
using drawn_text::inkBox;
using drawn_text::Match;

// שלום, עולם and the letters of שלום in logical order: shin, lamed, vav,
// final mem.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kOlam = "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";
const std::vector<std::string> kShalomLetters = {"\xD7\xA9", "\xD7\x9C", "\xD7\x95", "\xD7\x9D"};

// A drawn part matches where its misfit is small; another text's is not.
constexpr double kFits = 0.35;

using drawn_text::Face;

class VisualOrderDrawn : public testing::TestWithParam<Face> {
 protected:
  PPFont font{GetParam().name, 54, 0};

  // Where `part` shows in `line`, checked to show there.
  Match located(const QImage& line, const std::string& part, int from = 0, int to = 1 << 30) {
    const Match m = find(line, drawn(part, font), from, to);
    EXPECT_LT(m.misfit, kFits) << "the drawn line shows " << part << " (best at " << m.x << ")";
    return m;
  }
  int inkWidth(const std::string& part) { return inkBox(drawn(part, font)).width(); }
};

TEST_P(VisualOrderDrawn, AHebrewLineShowsItsSecondWordLeftOfItsFirst) {
  const QImage line = drawn(kShalom + " " + kOlam, font);
  const Match first = located(line, kShalom), second = located(line, kOlam);
  EXPECT_LT(second.x + inkWidth(kOlam), first.x)
      << "עולם ends left of where שלום starts: " << second.x << " + " << inkWidth(kOlam) << " vs "
      << first.x;
  // Each word's ink found in its own part of the line, not the other's.
  EXPECT_GT(find(line, drawn(kShalom, font), 0, first.x - 1).misfit, kFits);
}

TEST_P(VisualOrderDrawn, AMixedLineKeepsLatinForwardAndHebrewRightToLeft) {
  const QImage line = drawn("abc " + kShalom + " def", font);
  const Match abc = located(line, "abc"), hebrew = located(line, kShalom),
              def = located(line, "def");
  EXPECT_LT(abc.x + inkWidth("abc"), hebrew.x) << "abc, then the Hebrew word";
  EXPECT_LT(hebrew.x + inkWidth(kShalom), def.x) << "the Hebrew word, then def";
  // Within the Hebrew word each first letters, drawn alone, end where the
  // word ends on the right, and its last letter starts where it starts.
  const int right = hebrew.x + inkWidth(kShalom);
  std::string prefix;
  for (std::size_t i = 0; i + 1 < kShalomLetters.size(); ++i) {
    prefix += kShalomLetters[i];
    const Match m = located(line, prefix, hebrew.x, right + 1);
    EXPECT_NEAR(m.x + inkWidth(prefix), right, 2)
        << "the first " << i + 1 << " letters at the right";
  }
  EXPECT_NEAR(located(line, kShalomLetters.back(), hebrew.x, right + 1).x, hebrew.x, 2)
      << "final mem at the left";
  // The Latin words' first letters at their left.
  EXPECT_NEAR(located(line, "ab", abc.x, hebrew.x).x, abc.x, 2);
  EXPECT_NEAR(located(line, "de", def.x).x, def.x, 2);
}

INSTANTIATE_TEST_SUITE_P(Faces, VisualOrderDrawn,
                         drawn_text::drawnFaces(), drawn_text::testNameOf);

}  // namespace
