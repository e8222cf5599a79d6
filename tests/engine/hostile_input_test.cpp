// Any record bytes and any document bytes give a sound result.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/pagination.h"
#include "engine/placeholders.h"

namespace {

// The returned state keeps a pointer to `m`, so the measure must outlive it.
PPEngineState runWith(std::string doc, int wrap, int perPage, int maxWidth,
                      const PPTextMeasure& m) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = wrap;
  run.metrics.PPLinesPerPage = perPage;
  run.metrics.PPMaxTextWidth = maxWidth;
  run.measure = &m;
  run.PPDocText = std::move(doc);
  PPPaginate(run);
  return run;
}

TEST(HostileInput, DegenerateDocuments) {
  PPFixedPitchMeasure m(7);
  // Word wrap cuts a line without blanks into pieces of as many bytes as fit.
  const std::size_t perPiece = (576 - 1) / 7;
  // Division rounded up. A piece must stay under 576, so it holds 575 / 7 = 82 bytes (574 wide; 83
  // would be 581), and the megabyte line of 1048576 bytes gives 12788 pieces.
  const auto pieces = [perPiece](std::size_t bytes) { return (bytes + perPiece - 1) / perPiece; };
  // Lines without and with word wrap; 0: not counted.
  struct Case { const char* name; std::string doc; std::size_t lines[2]; };
  // The explicit length 9 keeps the NULs, where a plain literal would stop at the first. 100000 CR
  // LF pairs give 100001 lines, as the empty text after the last pair is a line too. The lone LFs
  // must come before the CRs: the other way round, a CR and an LF would meet in the middle and
  // split the text.
  const Case cases[] = {
      {"NUL bytes", std::string("a\0b c\0\r\n\0", 9), {2, 2}},
      {"a megabyte line with no blank", std::string(1 << 20, 'x'), {1, pieces(1 << 20)}},
      {"a megabyte of blanks", std::string(1 << 20, ' '), {0, 0}},
      {"only CR LF", [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "\r\n";
         return s;
       }(), {100001, 100001}},
      {"lone LFs and CRs", std::string(100000, '\n') + std::string(100000, '\r'),
       {1, pieces(200000)}},
  };
  for (const auto& c : cases) {
    for (int wrap : {0, 1}) {
      PPEngineState run = runWith(c.doc, wrap, 50, 576, m);
      if (c.lines[wrap]) {
        EXPECT_EQ(run.PPLines.size(), c.lines[wrap]) << c.name << " wrap " << wrap;
      }
      EXPECT_GE(run.PPMaxPages, 1) << c.name;
      // Wrapped, every piece stays under the limit.
      if (wrap) {
        for (const auto& l : run.PPLines) ASSERT_LT(m.width(l), 576) << c.name;
      }
    }
  }
}

// Limits at the ends of the int32 range are brought into a usable range first, and the page count
// must agree with that effective value, rounded up. With one line a page and a wide limit, the
// three source lines give three pages.
TEST(HostileInput, ExtremeLimits) {
  PPFixedPitchMeasure m(7);
  const std::string doc = "a b c\r\n.Page\r\nd e f";
  for (int perPage : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
    for (int maxWidth : {INT32_MIN, 0, 1, INT32_MAX}) {
      PPEngineState run = runWith(doc, 1, perPage, maxWidth, m);
      int32_t effective = PPEffectiveLinesPerPage(perPage);
      // The marker fills its page: line "d e f" (or its first piece) opens page 2.
      ASSERT_GE(run.PPLines.size(), static_cast<std::size_t>(effective) + 1);
      EXPECT_EQ(run.PPMaxPages,
                static_cast<int32_t>((run.PPLines.size() + effective - 1) / effective));
    }
  }
  EXPECT_EQ(PPEffectiveLinesPerPage(INT32_MAX), kPPMaxLinesPerPage);
}

// The fixed seed repeats the same 300 rounds, so a failure can be run again.
TEST(HostileInput, RandomRecordsAndDocuments) {
  PPFixedPitchMeasure m(3);
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    PPEngineState run;
    // The whole settings record is overwritten byte by byte, so numbers and texts alike hold
    // arbitrary content.
    auto* raw = reinterpret_cast<unsigned char*>(&run.settings);
    for (std::size_t i = 0; i < sizeof run.settings; ++i) raw[i] = static_cast<unsigned char>(byte(rng));
    std::string doc;
    int length = byte(rng) * 8;
    // These bytes can spell line ends, form feeds and ".Page", so random documents do reach the
    // marker and splitting code. The blank stands twice to come up more often.
    const char alphabet[] = {' ', ' ', '\r', '\n', '\f', '.', 'P', 'a', 'g', 'e', '\0', 'x'};
    for (int i = 0; i < length; ++i) doc += alphabet[byte(rng) % sizeof alphabet];
    run.PPDocText = doc;
    // Both limits run from -20 to 235, so zero and negative ones are drawn too.
    run.metrics.PPLinesPerPage = byte(rng) - 20;
    run.metrics.PPMaxTextWidth = byte(rng) - 20;
    run.measure = &m;
    PPPaginate(run);
    ASSERT_GE(run.PPMaxPages, 1);
    // Holds for a length of 0 as well: an empty document is one empty line.
    ASSERT_FALSE(run.PPLines.empty());

    // Entries in braces are evaluated left to right, which keeps the order of the two draws fixed.
    PPTitleContext ctx{PPClockTextsNow(), byte(rng) - 128, byte(rng), PPReadText(run.settings.PPFileName)};
    for (int t = 0; t < 3; ++t) {
      EXPECT_LE(PPExpandTitle(run.settings.PPHeaderTitles[t], ctx).size(), 300u);
      EXPECT_LE(PPExpandTitle(run.settings.PPFooterTitles[t], ctx).size(), 300u);
    }
  }
}

}  // namespace
