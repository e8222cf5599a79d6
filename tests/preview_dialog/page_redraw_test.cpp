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

TEST(PageRedraw, LineNumbersShowAndGoWithTheirCommand) {
  std::vector<PPDrawCall> calls;
  PreviewFixture f(numberedTextLines(5));
  ASSERT_EQ(f.run->engine.settings.PPLineNumbers, 0);
  PPSurface& surface = f.run->draw.surface;
  surface.setRecorder(&calls);
  for (int32_t shown : {1, 0, 1}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    calls.clear();
    f.command(PPIdLineNumbers);
    EXPECT_EQ(f.run->engine.settings.PPLineNumbers, shown);
    EXPECT_TRUE(textDrawn(calls, "line 4")) << "the page was drawn again";
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(textDrawn(calls, "000" + std::to_string(n)), shown == 1) << n;
    EXPECT_FALSE(textDrawn(calls, "0006"));
  }
  surface.setRecorder(nullptr);
}

TEST(PageRedraw, MarginOutlinesShowAndGoWithTheirCommand) {
  std::vector<PPDrawCall> calls;
  PreviewFixture f(numberedTextLines(5));
  ASSERT_EQ(f.run->engine.settings.PPMarginOutlines, 1);
  PPSurface& surface = f.run->draw.surface;
  surface.setRecorder(&calls);
  for (int32_t shown : {0, 1}) {
    calls.clear();
    f.command(PPIdMargins);
    EXPECT_TRUE(textDrawn(calls, "line 4")) << "the page was drawn again";
    EXPECT_EQ(callsOf(calls, PPDrawCall::Line), shown ? 10 : 0);
  }
  surface.setRecorder(nullptr);
}

}  // namespace
