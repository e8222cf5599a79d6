// Lines of right-to-left paragraphs end at the text rectangle's right, every
// wrapped piece of such a line alike; left-to-right ones start at its left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_fixture.h"

namespace {

const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";

// The columns of the first and last dark pixels of the canvas between rows
// [top, bottom) and columns [left, right); -1 for none.
std::pair<int, int> inkColumns(const PageFixture& f, int top, int bottom, int left, int right) {
  int first = -1, last = -1;
  for (int x = left; x < right; ++x)
    for (int y = top; y < bottom; ++y)
      if (qGray(f.rgb(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST(RightToLeftPage, LinesOfARightToLeftParagraphEndAtTheRight) {
  // A Hebrew paragraph wrapped into pieces, the later ones Latin words only;
  // then a Latin line and a Latin line holding Hebrew.
  std::string paragraph = kShalom;
  for (int i = 0; i < 40; ++i) paragraph += " Latin" + std::to_string(i);
  const std::vector<std::string> source = {paragraph, "abc def", "abc " + kShalom + " def",
                                           "(" + kShalom + ")"};
  // The engine's text, and a file's text held as read, its lines ended by
  // line feeds (some with a carriage return before them).
  std::string fileText;
  for (std::size_t i = 0; i < source.size(); ++i)
    fileText += (i == 0 ? "" : i % 2 ? "\n" : "\r\n") + source[i];
  for (const bool asRead : {false, true}) {
  SCOPED_TRACE(asRead ? "as read" : "engine's text");
  PageFixture f(PPJoinLines(source));
  if (asRead) f.run.PPDocText = PPSharedText(fileText, PPLineEnds::kLineFeed);
  f.run.settings.PPMarginOutlines = 0;
  f.relayout();
  ASSERT_GT(f.run.PPLines.size(), source.size() + 1) << "the paragraph wraps";
  f.compose();

  const int left = f.draw.PPTextLeft, right = f.draw.PPTextRight;
  const double step = f.draw.PPLineStep;
  std::vector<PPDrawCall> body;
  for (const PPDrawCall& c : f.texts()) {
    const double y = c.rect.top();
    if (y >= f.draw.PPTextTop && y < f.draw.PPTextBottom) body.push_back(c);
  }
  ASSERT_EQ(body.size(), f.run.PPLines.size());
  const std::size_t pieces = body.size() - 3;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const PPDrawCall& c = body[i];
    SCOPED_TRACE(c.text);
    const bool rightToLeft = i < pieces || i + 1 == body.size();
    const int top = static_cast<int>(c.rect.top());
    const auto [first, last] =
        inkColumns(f, top, top + static_cast<int>(step), left - 20, right + 20);
    ASSERT_GE(first, 0) << "the line shows";
    if (rightToLeft) {
      EXPECT_GT(c.rect.left(), left);
      EXPECT_NEAR(last, right, 3) << "its ink ends at the text rectangle's right";
    } else {
      EXPECT_EQ(c.rect.left(), left);
      EXPECT_NEAR(first, left, 3) << "its ink starts at the text rectangle's left";
      EXPECT_LT(last, right - 50);
    }
  }
  }
}

}  // namespace
