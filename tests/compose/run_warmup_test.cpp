// A large document's words are shaped in the body font while the dialog is
// built, so that word wrap and the print find them ready.
#include <gtest/gtest.h>

#include <string>

#include "compose/font.h"
#include "compose/run_warmup.h"

namespace {

// Lines of numbered words, `bytes` long in all, CR LF between them, and a
// last line of one word alone; beyond ASCII, so that the words are shaped
// and cached rather than read off the face's tables.
std::string document(std::size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) {
    for (int w = 0; w < 8; ++w) text += "w\xC3\xB6rd" + std::to_string(line * 8 + w) + " ";
    text += "\r\n";
  }
  return text + "al\xC3\xB6ne";
}

struct WarmedRun {
  WarmedRun(std::string text, int32_t wrap, int32_t quiet, double points = 9.25) {
    engine.settings = PPDefaultSettings({});
    PPStoreText(engine.settings.PPBodyFontName, "DejaVu Sans");
    engine.settings.PPBodyFontSize = static_cast<float>(points);
    engine.settings.PPBodyFontStyle = PPFontItalic | PPFontUnderline;
    engine.settings.PPWordWrap = wrap;
    engine.settings.PPQuietMode = quiet;
    engine.PPDocText = std::move(text);
    PPRunWarmup warmup(engine, draw);
    warmup.finishWords();
  }
  PPEngineState engine;
  PPComposeState draw;
};

// How many of the words the font has cached, asked one after another (a
// word asked for is cached from then on).
int cached(const PPTextFont& font, const std::vector<std::string>& words) {
  int found = 0;
  for (const std::string& w : words) {
    const uint64_t before = font.cacheHits();
    (void)font.advance(w);
    found += font.cacheHits() > before;
  }
  return found;
}

TEST(RunWarmup, LearnsTheWordsOfALargeDocumentInTheBodyFont) {
  for (int32_t quiet : {0, 1}) {
    // A size of its own each time, so that the font is new.
    const double points = 9.25 + quiet;
    const WarmedRun run(document(400000), 1, quiet, points);
    const auto& learnt = run.draw.learntWords;
    // The font the body font will use, and the run's own text.
    ASSERT_TRUE(learnt.font) << quiet;
    EXPECT_EQ(learnt.font, PPTextFontOf("DejaVu Sans", points, PPFontItalic | PPFontUnderline));
    EXPECT_EQ(learnt.text, run.engine.PPDocText.shared());
    EXPECT_EQ(learnt.glyphs, quiet == 1);
    EXPECT_EQ(learnt.everyLine, quiet == 1);
    // Every word of a line with a blank, from first to last; a line of one
    // word, which word wrap never measures, only when the run prints it.
    EXPECT_EQ(cached(*learnt.font, {"w\xC3\xB6rd0", "w\xC3\xB6rd7", "w\xC3\xB6rd4000", "w\xC3\xB6rd20007"}), 4);
    EXPECT_EQ(cached(*learnt.font, {"al\xC3\xB6ne"}), quiet);
  }
}

TEST(RunWarmup, LeavesSmallDocumentsAndRunsThatMeasureNoWords) {
  EXPECT_FALSE(WarmedRun(document(20000), 1, 1).draw.learntWords.font) << "small";
  EXPECT_FALSE(WarmedRun(document(400000), 0, 0).draw.learntWords.font) << "no wrap, shown";
  EXPECT_TRUE(WarmedRun(document(400000), 0, 2).draw.learntWords.font)
      << "no wrap, printed quietly";
}

}  // namespace
