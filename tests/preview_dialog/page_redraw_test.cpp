// Commands that change only what the page shows draw the page again at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/surface.h"
#include "preview_fixture.h"

namespace {

int callsOf(const std::vector<PPDrawCall>& calls, PPDrawCall::Kind kind) {
  int n = 0;
  for (const PPDrawCall& c : calls) n += c.kind == kind;
  return n;
}

bool textDrawn(const std::vector<PPDrawCall>& calls, const std::string& text) {
  for (const PPDrawCall& c : calls)
    if (c.kind == PPDrawCall::Text && c.text == text) return true;
  return false;
}

// A preview of five numbered lines whose page drawings are recorded.
struct RecordedPreview {
  PreviewFixture f{numberedTextLines(5)};
  std::vector<PPDrawCall> calls;
  RecordedPreview() { f.run->draw.surface.setRecorder(&calls); }
  ~RecordedPreview() { f.run->draw.surface.setRecorder(nullptr); }
  // Runs the command and tells whether the page was drawn again.
  bool redrawnBy(int command) {
    calls.clear();
    f.command(command);
    return textDrawn(calls, "line 4");
  }
};

TEST(PageRedraw, LineNumbersShowAndGoWithTheirCommand) {
  RecordedPreview r;
  ASSERT_EQ(r.f.run->engine.settings.PPLineNumbers, 0);
  for (int32_t shown : {1, 0, 1}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    EXPECT_TRUE(r.redrawnBy(PPIdLineNumbers));
    EXPECT_EQ(r.f.run->engine.settings.PPLineNumbers, shown);
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(textDrawn(r.calls, "000" + std::to_string(n)), shown == 1) << n;
    EXPECT_FALSE(textDrawn(r.calls, "0006"));
  }
}

TEST(PageRedraw, MarginOutlinesShowAndGoWithTheirCommand) {
  RecordedPreview r;
  ASSERT_EQ(r.f.run->engine.settings.PPMarginOutlines, 1);
  for (int32_t shown : {0, 1}) {
    EXPECT_TRUE(r.redrawnBy(PPIdMargins));
    EXPECT_EQ(callsOf(r.calls, PPDrawCall::Line), shown ? 10 : 0);
  }
}

}  // namespace
