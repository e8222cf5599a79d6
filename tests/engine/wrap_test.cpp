/*
 * Checks how a line is broken at blanks, and inside words too wide for the limit. A table of short
 * lines at 10 pixels a byte pins the exact break rules. Then random lines and sample text are
 * wrapped with two measures that give equal widths but differ in what they promise about them, and
 * both must lead to the same lines. A counter in the measure shows that the promises save work.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/number_forms.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"

namespace {

using Lines = std::vector<std::string>;

Lines wrap(const std::string& line, int maxWidth, const PPTextMeasure& m) {
  Lines out;
  PPWrapLineInto(line, maxWidth, m, out);
  return out;
}

TEST(WrapLine, FollowsTheWordLoop) {
  PPFixedPitchMeasure m(10);
  struct Case { const char* name; std::string line; int max; Lines out; };
  // A break uses up one blank and keeps the others. Six blanks at 30 show it: two fit (20 is below
  // 30), the third is lost at the break, two more fit, the sixth is lost, and an empty line
  // remains. The accented letters are two bytes each, so two of them take 40 of 50 pixels and a
  // cut may not fall between their bytes.
  const Case cases[] = {
      {"one word", "abcdefghijkl", 130, {"abcdefghijkl"}},
      {"a word too wide is cut into pieces that fit", "abcdefghijklmnop", 50,
       {"abcd", "efgh", "ijkl", "mnop"}},
      {"empty line", "", 50, {""}},
      {"blanks narrower than the limit", "   ", 50, {"   "}},
      {"two of three words fit", "aaa bbb ccc", 80, {"aaa bbb", "ccc"}},
      {"exact width does not fit", "aaaa bbbb", 90, {"aaaa", "bbbb"}},
      {"one pixel more fits", "aaaa bbbb", 91, {"aaaa bbbb"}},
      {"leading blanks are kept", "  aa bb cc", 71, {"  aa bb", "cc"}},
      {"a long word stands alone", "a bbbbbbbbb c", 100, {"a", "bbbbbbbbb", "c"}},
      {"a word too wide takes lines of its own", "a bbbbbbbbbbbb c", 50,
       {"a", "bbbb", "bbbb", "bbbb", "c"}},
      {"the last word too wide", "a bbbbbb", 50, {"a", "bbbb", "bb"}},
      {"a word exactly as wide is cut", "aaaaa", 50, {"aaaa", "a"}},
      {"characters stay whole", "\xC3\xA9\xC3\xA9\xC3\xA9", 50, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"a width of nothing gives a character a line", "ab c", 0, {"a", "b", "c"}},
      {"blanks between pieces stay with a piece", "aa  bb", 40, {"aa ", "bb"}},
      {"trailing blanks", "aa   ", 30, {"aa", "  "}},
      {"an empty first piece leaves no trace", " bbbbbbbbb", 100, {"bbbbbbbbb"}},
      {"blanks wider than the limit", "      ", 30, {"  ", "  ", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap(c.line, c.max, m), c.out) << c.name;
  EXPECT_EQ(PPWrapLine("aaa bbb ccc", 80, m), "aaa bbb\r\nccc");
}

// Fractional per-byte advances with kerning between some neighbours, so that
// a line is not the sum of its words and rounding matters. The join
// tolerance covers the two pairs at a blank.
class KerningMeasure : public PPTextMeasure {
 public:
  explicit KerningMeasure(bool declareTolerance) : declare_(declareTolerance) {}
  // Counts only text with a blank in it, that is a candidate of several words; measuring a single
  // word is free. For "ab" the sum is 5.5 + 4.0 and a kern of 0.25, so 9.75.
  double advance(std::string_view s) const override {
    if (s.find(' ') != std::string_view::npos) ++fullMeasures;
    double w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      w += 4.0 + static_cast<unsigned char>(s[i]) % 7 * 0.25;
      if (i + 1 < s.size())
        w += kern(static_cast<unsigned char>(s[i]), static_cast<unsigned char>(s[i + 1]));
    }
    return w;
  }
  // Counts as one full measurement whatever the text. The counter is put back after the call to
  // advance, which would count a text with blanks a second time.
  int width(std::string_view s) const override {
    ++fullMeasures;
    int saved = fullMeasures;
    int w = PPRound(advance(s));
    fullMeasures = saved;
    return w;
  }
  // A negative neighbour means there is none on that side, so the bound is 0, 0.75 or 1.5. The
  // result -1 declares no bound.
  double joinTolerance(int before, int after) const override {
    if (!declare_) return -1.0;
    return (before >= 0 ? kMaxKern : 0.0) + (after >= 0 ? kMaxKern : 0.0);
  }
  bool widthIsRoundedAdvance() const override { return declare_; }
  mutable int fullMeasures = 0;

 private:
  static constexpr double kMaxKern = 0.75;
  // The remainder runs from 0 to 6, so the result lies between -0.75 and 0.75. A wider range here
  // would break the bound that joinTolerance declares.
  static double kern(unsigned a, unsigned b) {
    return static_cast<int>((a * 31 + b * 17) % 7) * 0.25 - kMaxKern;
  }
  bool declare_;
};

TEST(WrapLine, FastPathGivesTheLinesOfFullMeasurement) {
  KerningMeasure fast(true), full(false);
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> wordLen(0, 12), words(0, 40), byte(33, 126), blankRun(0, 9);
  std::vector<std::string> samples;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int w = words(rng); w > 0; --w) {
      for (int k = wordLen(rng); k > 0; --k) line += static_cast<char>(byte(rng));
      line += blankRun(rng) == 0 ? "  " : " ";
    }
    samples.push_back(line);
  }
  for (const auto& line : PPSplitLines(PPRepeatTrimmed(PPWelcomeBlock(), 3)))
    samples.push_back(line);
  // Width 1 is below the 4 pixels of the narrowest byte, so there even single characters are too
  // wide.
  for (int maxWidth : {1, 40, 150, 576, 2000}) {
    for (const auto& line : samples)
      ASSERT_EQ(wrap(line, maxWidth, fast), wrap(line, maxWidth, full))
          << "width " << maxWidth << " line [" << line << "]";
  }
  EXPECT_LT(fast.fullMeasures * 5, full.fullMeasures)
      << "the fast path measures few candidates in full";
}

}  // namespace
