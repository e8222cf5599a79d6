/*
 * Checks shaped words, laid-out lines and measured widths against each other and against HarfBuzz
 * called directly. A font shapes a word into pieces of glyphs whose advances are whole ticks; line
 * layout joins words, blanks and tabs and gives points, and PPLayoutMeasure covers the same text
 * at 96 units to the inch. Most expected widths are summed from the font's own words and blanks or
 * from a separate HarfBuzz buffer, so kerning needs no numbers here. Ticks are compared exactly,
 * points as doubles.
 */
#include <gtest/gtest.h>

#include <hb.h>

#include <string>
#include <vector>

#include "engine/number_forms.h"
#include "text/layout_measure.h"
#include "text/line_layout.h"
#include "text/text_font.h"

namespace {

// The glyph ids and the positions of a shaped word's piece.
std::vector<uint32_t> idsOf(const PPShapedWord& w, std::size_t piece) {
  std::vector<uint32_t> ids;
  // at() throws for a piece the word does not have, so the unchecked index in the loop stays in
  // range.
  const PPShapedGlyph* g = w.glyphsOf(w.pieces.at(piece));
  for (uint32_t i = 0; i < w.pieces[piece].count; ++i) ids.push_back(g[i].id);
  return ids;
}
std::vector<int64_t> xsOf(const PPShapedWord& w, std::size_t piece) {
  std::vector<int64_t> xs;
  const PPShapedGlyph* g = w.glyphsOf(w.pieces.at(piece));
  for (uint32_t i = 0; i < w.pieces[piece].count; ++i) xs.push_back(g[i].x);
  return xs;
}

// The cast comes before the division, so fractions of a point are kept.
double pt(int64_t ticks) { return static_cast<double>(ticks) / kPPTicksPerPoint; }

std::vector<uint32_t> clustersOf(const PPLineLayout& line, std::size_t run) {
  const auto of = line.clustersOf(line.runs.at(run));
  return std::vector<uint32_t>(of.begin(), of.end());
}

// The text shaped by HarfBuzz in one buffer on the face: its glyphs and
// their advance sum.
struct HarfBuzzShaped {
  std::vector<uint32_t> ids;
  // Compared directly with the ticks of a shaped word, without conversion.
  int64_t advance = 0;
};
HarfBuzzShaped harfBuzzShape(const PPTextFont& font, const std::string& text) {
  hb_buffer_t* b = hb_buffer_create();
  hb_buffer_add_utf8(b, text.data(), static_cast<int>(text.size()), 0, -1);
  // HarfBuzz needs a direction before it shapes; this takes it and the script from the text
  // itself.
  hb_buffer_guess_segment_properties(b);
  hb_shape(font.sized(font.face()), b, nullptr, 0);
  unsigned n = 0;
  // The count is read after shaping, since ligatures and marks can make it differ from the number
  // of characters.
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, nullptr);
  HarfBuzzShaped shaped;
  for (unsigned i = 0; i < n; ++i) {
    // After hb_shape the codepoint field holds a glyph id, no longer a character.
    shaped.ids.push_back(info[i].codepoint);
    shaped.advance += pos[i].x_advance;
  }
  // The info and pos arrays belong to the buffer, so it goes only after the loop has copied from
  // them.
  hb_buffer_destroy(b);
  return shaped;
}
int64_t harfBuzzAdvance(const PPTextFont& font, const std::string& text) {
  return harfBuzzShape(font, text).advance;
}

// Depends on the system's fonts: fontconfig must answer Times New Roman with the Liberation Serif
// files.
TEST(TextFont, ResolvesTheFaceFontconfigPicks) {
  PPTextFont times("Times New Roman", 0, 10);
  EXPECT_NE(times.face().where().file.find("LiberationSerif-Regular"), std::string::npos)
      << times.face().where().file;
  PPTextFont boldItalic("Times New Roman", kPPTextBold | kPPTextItalic, 10);
  EXPECT_NE(boldItalic.face().where().file.find("LiberationSerif-BoldItalic"), std::string::npos)
      << boldItalic.face().where().file;
  EXPECT_EQ(&PPFaceOf(times.face().where()), &times.face()) << "one face object per file";
}

// The descent is a positive distance below the baseline, and doubling the size doubles the ascent.
TEST(TextFont, MetricsAreInPointsAtTheSize) {
  PPTextFont ten("Arial", 0, 10), twenty("Arial", 0, 20);
  const PPFaceMetrics m = ten.metrics(), m2 = twenty.metrics();
  EXPECT_GT(m.ascent, 7.0);
  EXPECT_LT(m.ascent, 10.0);
  EXPECT_GT(m.descent, 1.0);
  EXPECT_LT(m.descent, 3.5);
  EXPECT_GE(m.lineGap, 0.0);
  EXPECT_NEAR(m2.ascent, 2 * m.ascent, 1e-3);
  // Liberation Sans's blank is 569/2048 em.
  EXPECT_NEAR(pt(ten.blankAdvance()), 10 * 569.0 / 2048, 1e-3);
}

TEST(TextWidths, AWordIsHarfBuzzsAdvanceSum) {
  PPTextFont font("Times New Roman", 0, 10);
  // The words bring kerning pairs (AVATAR), accents, Cyrillic and Greek, each measured as a whole.
  for (const std::string word : {"Hello", "AVATAR", "Wolfgang", "déjà", "Привет", "Ελληνικά"})
    EXPECT_EQ(font.shape(word).advance, harfBuzzAdvance(font, word)) << word;
  EXPECT_NEAR(PPLayOutLine(font, "Hello").advance,
              pt(harfBuzzAdvance(font, "Hello")), 1e-9);
}

TEST(TextWidths, NumbersAndTheirMarksAreShapedAsHarfBuzzShapesEachRun) {
  // Digits are runs of their own, most of them one character long; each run
  // is what HarfBuzz makes of it alone, with or without the glyphs kept.
  for (const char* family : {"Times New Roman", "DejaVu Sans Mono", "Liberation Sans"}) {
    // The second font is only asked for advance(), so the width is tested without a shape() call
    // on the same object.
    PPTextFont font(family, kPPTextItalic, 11), measured(family, kPPTextItalic, 11);
    struct Case {
      std::string word;
      std::vector<std::string> runs;
    };
    // A change between digits and other characters starts a new piece: 2.30-1 gives five, while
    // (c) holds no digit and stays whole.
    const Case cases[] = {{"2.30-1", {"2", ".", "30", "-", "1"}},
                          {"v1.2", {"v", "1", ".", "2"}},
                          {"(c)2004,", {"(c)", "2004", ","}},
                          {"~", {"~"}}};
    for (const Case& c : cases) {
      const PPShapedWord shaped = font.shape(c.word);
      // Stops the test on a wrong count, as the loop below indexes the pieces by the expected
      // runs.
      ASSERT_EQ(shaped.pieces.size(), c.runs.size()) << family << " " << c.word;
      int64_t sum = 0;
      for (std::size_t r = 0; r < c.runs.size(); ++r) {
        const HarfBuzzShaped run = harfBuzzShape(font, c.runs[r]);
        EXPECT_EQ(idsOf(shaped, r), run.ids) << family << " " << c.word;
        const int64_t expected = run.advance;
        EXPECT_EQ(shaped.pieces[r].advance, expected) << family << " " << c.word << " " << r;
        sum += expected;
      }
      EXPECT_EQ(shaped.advance, sum) << family << " " << c.word;
      EXPECT_EQ(measured.advance(c.word), sum) << family << " " << c.word;
    }
  }
}

TEST(TextWidths, ALineIsTheSumOfWordsAndBlanks) {
  PPTextFont font("Arial", 0, 10);
  // One blank after "To" and two after the comma make three; nothing is kerned across a blank.
  const int64_t sum = font.shape("To").advance + font.shape("Vienna,").advance +
                      font.shape("AV").advance + 3 * font.blankAdvance();
  const PPLineLayout line = PPLayOutLine(font, "To Vienna,  AV");
  EXPECT_DOUBLE_EQ(line.advance, pt(sum));
  PPLayoutMeasure measure(font, 96);
  EXPECT_EQ(measure.advanceTicks("To Vienna,  AV"),
            measure.advanceTicks("To") + measure.advanceTicks("Vienna,") +
                measure.advanceTicks("AV") + 3 * measure.advanceTicks(" "));
  // The whole line is rounded once; rounding word by word could add up to another width.
  EXPECT_EQ(measure.width("To Vienna,  AV"), PPRound(measure.advance("To Vienna,  AV")));
  // An inch is 72 points or 96 units, so 72 points measure 96.
  EXPECT_NEAR(measure.advance("To Vienna,  AV"), line.advance * 96 / 72, 1e-3);
}

TEST(TextWidths, TabsStopAtMultiplesOfEightBlanks) {
  PPTextFont font("Courier New", 0, 10);
  // In this fixed-width face each letter is as wide as a blank, so "ab" ends at 2 and its tab goes
  // to 8, while "abcdefgh" already ends at 8 and its tab goes on to 16.
  const int64_t blank = font.blankAdvance(), tab = 8 * blank;
  EXPECT_DOUBLE_EQ(PPLayOutLine(font, "\t").advance, pt(tab));
  EXPECT_DOUBLE_EQ(PPLayOutLine(font, "ab\t").advance, pt(tab));
  EXPECT_DOUBLE_EQ(PPLayOutLine(font, "abcdefgh\t").advance, pt(2 * tab)) << "a full stop moves on";
  EXPECT_DOUBLE_EQ(PPLayOutLine(font, "\t\tx").advance, pt(2 * tab + font.shape("x").advance));
  const PPLineLayout line = PPLayOutLine(font, "a\tb");
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_DOUBLE_EQ(line.xOf(line.runs[1])[0], pt(tab));
  // The tab makes no run but still counts as a byte, so b keeps offset 2.
  EXPECT_EQ(line.clustersOf(line.runs[1])[0], 2u);

  PPLayoutMeasure measure(font, 96);
  const int64_t px = measure.advanceTicks(" ");
  // Taking away the c leaves the end of the tab, which lies at the stop whatever the width of
  // "ab".
  EXPECT_EQ(measure.advanceTicks("ab\tc") - measure.advanceTicks("c"), 8 * px);
  // A tab's width depends on where it starts, so such a line is no sum of its parts; another
  // control byte has a fixed width.
  EXPECT_FALSE(measure.additiveLine("a\tb"));
  EXPECT_TRUE(measure.additiveLine("a b\x01"));
}

TEST(TextWidths, AControlByteIsTheMissingGlyph) {
  PPTextFont font("Times New Roman", 0, 10);
  // The zero byte is built with a count, because a plain literal would end at it and give an empty
  // string.
  const std::vector<std::string> controls = {"\x01", "\x1f", "\x7f", "\r", std::string(1, '\0')};
  for (const std::string& word : controls) {
    const PPShapedWord& w = font.shape(word);
    ASSERT_EQ(w.pieces.size(), 1u);
    // Glyph 0 is the one a font shows for a character it lacks.
    EXPECT_EQ(idsOf(w, 0), std::vector<uint32_t>{0});
    EXPECT_EQ(w.advance, font.missingAdvance());
  }
  EXPECT_GT(font.missingAdvance(), 0);
  // The literal is split because c and d are hex digits and would be read into the escape.
  const PPShapedWord& mixed = font.shape(std::string("ab\x02" "cd"));
  EXPECT_EQ(mixed.advance, font.shape("ab").advance + font.missingAdvance() + font.shape("cd").advance);
}

TEST(TextWidths, InvalidBytesAreReplacementCharacters) {
  PPTextFont font("Times New Roman", 0, 10);
  // These three bytes are U+FFFD, the replacement character, in UTF-8.
  const int64_t one = font.shape("\xEF\xBF\xBD").advance;
  EXPECT_EQ(font.shape("\xff").advance, one);
  EXPECT_EQ(font.shape("\xc3").advance, one) << "a cut sequence";
  std::vector<uint32_t> clusters;
  const PPLineLayout line = PPLayOutLine(font, "a\xff" "b");
  for (const PPGlyphRun& run : line.runs) {
    const auto of = line.clustersOf(run);
    clusters.insert(clusters.end(), of.begin(), of.end());
  }
  // Clusters count the bytes of the source: b is at 2, though the replacement character itself
  // would take three bytes.
  EXPECT_EQ(clusters, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(WordCache, ARepeatedWordIsALookUp) {
  PPTextFont font("Times New Roman", 0, 10);
  // Beyond ASCII, so that it is shaped and cached.
  const PPShapedWord first = font.shape("r\xC3\xA9p\xC3\xA9t\xC3\xA9");
  // Both counts are taken after the first shaping, so only later look-ups show in the differences.
  const std::size_t words = font.cachedWords();
  const uint64_t hits = font.cacheHits();
  const PPShapedWord& again = font.shape("r\xC3\xA9p\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(font.cacheHits(), hits + 1);
  EXPECT_EQ(font.cachedWords(), words);
  EXPECT_EQ(again.advance, first.advance);
  ASSERT_EQ(again.pieces.size(), first.pieces.size());
  EXPECT_EQ(idsOf(again, 0), idsOf(first, 0));
  EXPECT_EQ(xsOf(again, 0), xsOf(first, 0));
  PPLayOutLine(font, "r\xC3\xA9p\xC3\xA9t\xC3\xA9 r\xC3\xA9p\xC3\xA9t\xC3\xA9");
  // One hit from the shape() call above and two from the line, whose two words are the same.
  EXPECT_EQ(font.cacheHits(), hits + 3);
}

TEST(LineLayout, KeepsTheClustersAndPositions) {
  PPTextFont font("Arial", 0, 12);
  const PPLineLayout line = PPLayOutLine(font, "ab cd");
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(clustersOf(line, 0), (std::vector<uint32_t>{0, 1}));
  // The blank at byte 2 belongs to no run, so the second run starts at 3 and its end, 5, is
  // exclusive.
  EXPECT_EQ(clustersOf(line, 1), (std::vector<uint32_t>{3, 4}));
  EXPECT_EQ(line.runs[1].begin, 3u);
  EXPECT_EQ(line.runs[1].end, 5u);
  EXPECT_DOUBLE_EQ(line.xOf(line.runs[0])[0], 0.0);
  // Positions count from the start of the line, not of the run, and are in points.
  EXPECT_DOUBLE_EQ(line.xOf(line.runs[1])[0], pt(font.shape("ab").advance + font.blankAdvance()));
  EXPECT_EQ(line.runs[0].points, 12.0);
  EXPECT_EQ(line.runs[0].face, &font.face());
}

}  // namespace
