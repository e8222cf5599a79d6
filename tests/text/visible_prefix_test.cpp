// How much of a long line a page lays out.
#include <gtest/gtest.h>

#include <string>

#include "text/font_registry.h"
#include "text/line_layout.h"
#include "text/visible_prefix.h"

namespace {

double advanceOf(const PPTextFont& font, std::string_view text) {
  return PPLayOutLine(font, text).advance;
}

TEST(VisiblePrefix, LongLinesAreCutJustPastTheWidth) {
  const auto font = PPSharedTextFont("Times New Roman", 0, 10);
  std::string words;
  while (words.size() < 20000) words += "lorem ipsum dolor\tsit amet ";
  // There is no blank to cut at here, so the prefix has to end inside the word.
  const std::string word(100000, 'w');
  // Each round adds four two-byte letters and a blank, nine bytes. Such a line is expected whole:
  // once it is reordered, its first bytes need not be the ones at the left.
  const std::string hebrew = [] {
    std::string s;
    while (s.size() < 20000) s += "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ";  // a Hebrew word
    return s;
  }();
  struct Case {
    const char* what;
    std::string line;
    bool cut;
  };
  const Case cases[] = {
      {"a short line, whole", "short words only", false},
      {"words", words, true},
      {"one long word", word, true},
      {"a line in visual order, whole", hebrew, false},
  };
  const double width = 540;  // points
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t n = PPVisiblePrefix(*font, c.line, width);
    if (!c.cut) {
      EXPECT_EQ(n, c.line.size());
      continue;
    }
    ASSERT_LT(n, c.line.size());
    EXPECT_LE(n, 8192u) << "no more than a piece past the width";
    // The kept text is laid out by itself and must pass 540 points, which shows that the cut lies
    // beyond the visible width.
    const std::string_view kept = std::string_view(c.line).substr(0, n);
    EXPECT_GT(advanceOf(*font, kept), width) << "everything within the width shows";
  }
  // The width is never reached here, so the search has to run to the end of the text.
  EXPECT_EQ(PPVisiblePrefix(*font, words, 1e9), words.size()) << "a line narrower than the width";
}

}  // namespace
