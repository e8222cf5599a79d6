// What the content builder writes for text and drawing calls.

#include <gtest/gtest.h>

#include <string>

#include "pdf/face_widths.h"
#include "pdf/page_content.h"
#include "text/line_layout.h"
#include "text/text_font.h"

namespace {

// Matches may overlap, as the search resumes one character past the last start. For a repeated
// code this matters: two blanks in a row count once, three would count twice, so a count of 1 for
// a doubled code means exactly two.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A run of the word's glyphs placed exactly at the face's advances.
PPLineLayout atAdvances(const PPTextFont& font, const std::string& word) {
  // The spans from glyphsOf, xOf and yOf look into the layout itself, so writing through xs and ys
  // moves its glyphs. Only the first run is placed, so the word has to shape into a single run.
  // Widths are in thousandths of the font size: a width of 500 at 10 points advances x by 5.
  PPLineLayout layout = PPLayOutLine(font, word);
  const PPGlyphRun& run = layout.runs.at(0);
  const PPPdfFaceWidths& widths = PPPdfWidthsOf(*run.face);
  const auto glyphs = layout.glyphsOf(run);
  const auto xs = layout.xOf(run), ys = layout.yOf(run);
  double x = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    xs[i] = x;
    ys[i] = 0;
    x += widths.of(glyphs[i]) * run.points / 1000;
  }
  return layout;
}

// Positions are given downwards from the top of the page and written upwards from its bottom, so a
// baseline at 100 on a page 792 high becomes 692.
TEST(PdfContent, AWordAtTheFaceAdvancesIsOneStringAndAShiftIsOneAdjustment) {
  PPTextFont font("Liberation Serif", 0, 10);
  PPLineLayout layout = atAdvances(font, "minimum");
  PPPageContent plain(612, 792);
  plain.text(layout, "minimum", 72, 100, PPPdfColour{});
  EXPECT_EQ(count(plain.content(), "Tj\n"), 1u) << plain.content();
  EXPECT_EQ(count(plain.content(), "TJ"), 0u) << plain.content();
  EXPECT_NE(plain.content().find("BT\n/F1 10 Tf\n72 692 Td\n"), std::string::npos)
      << plain.content();

  // The third glyph one point further right: 100 thousandths of 10 points.
  const auto xs = layout.xOf(layout.runs[0]);
  // Every glyph from the third on moves, so only the gap before the third differs from the face's
  // advance. Moving the third alone would need a second adjustment to bring the fourth back.
  for (std::size_t i = 2; i < xs.size(); ++i) xs[i] += 1;
  PPPageContent shifted(612, 792);
  shifted.text(layout, "minimum", 72, 100, PPPdfColour{});
  EXPECT_EQ(count(shifted.content(), "TJ\n"), 1u) << shifted.content();
  // Numbers in a TJ array are subtracted from the position, so a shift to the right is negative: 1
  // point / 10 points * 1000 gives -100.
  EXPECT_EQ(count(shifted.content(), ")-100("), 1u) << shifted.content();
}

TEST(PdfContent, TheFontIsSetOnlyWhereFaceOrSizeChanges) {
  PPTextFont ten("Liberation Serif", 0, 10);
  PPTextFont twelve("Liberation Serif", 0, 12);
  PPPageContent content(612, 792);
  for (int i = 0; i < 3; ++i) {
    content.text(PPLayOutLine(ten, "plain words"), "plain words", 72, 100 + 12.0 * i,
                 PPPdfColour{});
  }
  EXPECT_EQ(count(content.content(), "Tf\n"), 1u) << content.content();
  content.text(PPLayOutLine(twelve, "bigger"), "bigger", 72, 200, PPPdfColour{});
  // A fallback face inside a line: back to 10 points, the fallback, the main face.
  content.text(PPLayOutLine(ten, "a\xD7\xA9\xD7\x9C b"), "a\xD7\xA9\xD7\x9C b", 72, 220,
               PPPdfColour{});
  // The count runs over the whole page: one for the three lines at 10 points, one for the line at
  // 12, and three for the mixed line.
  EXPECT_EQ(count(content.content(), "Tf\n"), 5u) << content.content();
  EXPECT_EQ(count(content.content(), "/F2 "), 1u) << content.content();
}

// After the first line, Td carries the distance from the line before: 79.5 - 72 = 7.5 across and
// 100 - 112.25 = -12.25, negative because the line is lower. The rectangle is written from its
// lower edge, 792 - 130 - 20 = 642. The font outlives the text object in PDF, so the second BT is
// followed by Td with no Tf between.
TEST(PdfContent, LinesShareATextObjectUntilOtherDrawingEachPlacedFromTheOneBefore) {
  PPTextFont font("Liberation Serif", 0, 10);
  const PPLineLayout layout = PPLayOutLine(font, "words");
  PPPageContent content(612, 792);
  content.text(layout, "words", 72, 100, PPPdfColour{});
  content.text(layout, "words", 79.5, 112.25, PPPdfColour{});
  content.text(layout, "words", 72, 124.5, PPPdfColour{});
  content.rectangle(PPPdfRect{72, 130, 100, 20}, PPPaint::Stroke);
  content.text(layout, "words", 72, 160, PPPdfColour{});
  const std::string& out = content.content();
  EXPECT_NE(out.find("72 692 Td\n"), std::string::npos) << out;
  EXPECT_NE(out.find("7.5 -12.25 Td\n"), std::string::npos) << out;
  EXPECT_NE(out.find("-7.5 -12.25 Td\n"), std::string::npos) << out;
  // Paths cannot be drawn inside a text object: it is closed before, and
  // the next line starts a new one placed from the page's origin.
  EXPECT_NE(out.find("ET\n72 642 100 20 re S\nBT\n72 632 Td\n"), std::string::npos) << out;
  EXPECT_EQ(count(out, "BT\n"), 2u) << out;
  // The content is read before finish(), while the second text object is still open, hence one ET
  // fewer than BT.
  EXPECT_EQ(count(out, "ET\n"), 1u) << out;
}

// The glyph's short code as a string of the content shows it: the faces
// here have few glyphs.
std::string code(uint32_t glyph) {
  // A set high bit marks the first of two bytes. Glyph 0x41 is the single byte 41, glyph 0x90 is
  // 80 90, and glyph 0x123 is 81 23. Two bytes hold glyphs up to 0x7FFF. The bytes are returned
  // raw, without the escapes a PDF string needs for a backslash or an unbalanced parenthesis.
  if (glyph < 0x80) return {static_cast<char>(glyph)};
  return {static_cast<char>(0x80 | glyph >> 8), static_cast<char>(glyph & 0xFF)};
}

TEST(PdfContent, BlanksBetweenWordsAreTheBlankGlyphReadAsSpaces) {
  PPTextFont font("Liberation Serif", 0, 10);
  const uint32_t blank = PPPdfWidthsOf(font.face()).blank;
  ASSERT_NE(blank, 0u);
  const std::string line = "two  words";
  PPPageContent content(612, 792);
  content.text(PPLayOutLine(font, line), line, 72, 100, PPPdfColour{});
  // One string, the gap in it: no adjustment.
  EXPECT_EQ(count(content.content(), "Tj\n"), 1u) << content.content();
  EXPECT_EQ(count(content.content(), "TJ"), 0u) << content.content();
  EXPECT_EQ(count(content.content(), code(blank) + code(blank)), 1u);
  const PPPdfPage page = content.finish();
  EXPECT_EQ(page.faces.at(0).text(blank), " ");
}

// A glyph has one text per page, and its first use settles it. The space and the soft hyphen
// compete for the same glyph here, so both orders are tried.
TEST(PdfContent, ACharacterHiddenAsTheBlankGlyphNeverReadsAsASpace) {
  // A soft hyphen shapes as the blank glyph without an advance.
  PPTextFont font("Liberation Serif", 0, 10);
  const uint32_t blank = PPPdfWidthsOf(font.face()).blank;
  const std::string hidden = "u\xC2\xADv", spaced = "a b";
  const PPLineLayout hiddenLayout = PPLayOutLine(font, hidden);
  // The checks below take glyphs 0 and 2 to be the u and the v, which holds only if the soft
  // hyphen kept a glyph of its own between them.
  ASSERT_EQ(hiddenLayout.glyphs.size(), 3u);
  ASSERT_EQ(hiddenLayout.glyphs[1], blank);

  // The blank a space first: the hidden character is left out.
  PPPageContent spaceFirst(612, 792);
  spaceFirst.text(PPLayOutLine(font, spaced), spaced, 72, 100, PPPdfColour{});
  spaceFirst.text(hiddenLayout, hidden, 72, 112, PPPdfColour{});
  const std::string uv = code(hiddenLayout.glyphs[0]) + code(hiddenLayout.glyphs[2]);
  EXPECT_EQ(count(spaceFirst.content(), "(" + uv + ")Tj"), 1u) << spaceFirst.content();
  EXPECT_EQ(spaceFirst.finish().faces.at(0).text(blank), " ");

  // The hidden character first: the glyph keeps it, and gaps are
  // adjustments.
  PPPageContent hiddenFirst(612, 792);
  hiddenFirst.text(hiddenLayout, hidden, 72, 100, PPPdfColour{});
  hiddenFirst.text(PPLayOutLine(font, spaced), spaced, 72, 112, PPPdfColour{});
  // The gap is the blank's advance, 2.5 points at size 10, written as -250 thousandths.
  EXPECT_EQ(count(hiddenFirst.content(), ")-250("), 1u) << hiddenFirst.content();
  EXPECT_EQ(hiddenFirst.finish().faces.at(0).text(blank), "\xC2\xAD");
}

TEST(PdfContent, GlyphsRecordTheirCharactersAndALigatureAllOfThem) {
  PPTextFont font("DejaVu Sans", 0, 12);
  const std::string line = "office caf\xC3\xA9";
  const PPLineLayout layout = PPLayOutLine(font, line);
  PPPageContent content(612, 792);
  content.text(layout, line, 72, 100, PPPdfColour{});
  const PPPdfPage page = content.finish();
  ASSERT_EQ(page.faces.size(), 1u);
  std::string shown;
  // A bar ends each glyph and a space each run, so the expected string also shows that the two
  // words are separate runs and that the blank between them is in neither.
  for (const PPGlyphRun& run : layout.runs) {
    for (uint32_t glyph : layout.glyphsOf(run))
      shown += std::string(page.faces[0].text(glyph)) + "|";
    shown += " ";
  }
  EXPECT_EQ(shown, "o|ffi|c|e| c|a|f|\xC3\xA9| ");
}

TEST(PdfContent, AGlyphOfALineOfPlainWordsReadsAsItsByteOrIsGivenItInASpan) {
  PPTextFont font("Liberation Serif", 0, 10);
  const PPLineLayout ab = PPLayOutLine(font, "ab");
  ASSERT_TRUE(ab.plain);
  const uint32_t a = ab.glyphs[0], b = ab.glyphs[1];
  // "b" drawn with the glyph of "a" on a page that has "a" read as a, then
  // "ab" as shaped, then the same again: only the stand-in needs a span.
  PPLineLayout standIn = ab;
  // The copy keeps its text and positions, so its second glyph reads as "a" on the page while the
  // line says "b". The span supplies the b in UTF-16 after a byte order mark, FEFF 0062, and
  // leaves the glyph's own text as it was.
  standIn.glyphs[1] = a;
  PPPageContent content(612, 792);
  content.text(ab, "ab", 72, 100, PPPdfColour{});
  content.text(standIn, "ab", 72, 112, PPPdfColour{});
  content.text(ab, "ab", 72, 124, PPPdfColour{});
  content.text(standIn, "ab", 72, 136, PPPdfColour{});
  EXPECT_EQ(count(content.content(), "/ActualText<FEFF0062>"), 2u) << content.content();
  EXPECT_EQ(count(content.content(), "(" + code(a) + code(b) + ")Tj"), 2u) << content.content();
  const PPPdfPage page = content.finish();
  EXPECT_EQ(page.faces.at(0).text(a), "a");
  EXPECT_EQ(page.faces.at(0).text(b), "b");

  // Raised off the baseline, a glyph is written with its rise.
  PPLineLayout raised = ab;
  // A glyph's y counts upwards from the baseline, unlike the page positions passed to text(), and
  // so becomes a positive rise.
  raised.y[1] = 2;
  PPPageContent rise(612, 792);
  rise.text(raised, "ab", 72, 100, PPPdfColour{});
  EXPECT_EQ(count(rise.content(), "2 Ts\n"), 1u) << rise.content();
}

TEST(PdfContent, AFaceWithoutOutlinesIsReportedNotWritten) {
  const PPFace& emoji = PPFaceOf({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0});
  ASSERT_TRUE(emoji.loaded());
  EXPECT_FALSE(PPPdfCanEmbed(emoji));
  PPTextFont serif("Liberation Serif", 0, 10);
  EXPECT_TRUE(PPPdfCanEmbed(serif.face()));

  // The run is built by hand, so the test does not depend on shaping. Its end, 4, is the emoji's
  // length in UTF-8 bytes, and its one glyph belongs to the cluster at byte 0.
  PPLineLayout layout;
  PPGlyphRun run;
  run.face = &emoji;
  run.points = 10;
  run.end = 4;
  const uint32_t glyph = 5, cluster = 0;
  const double zero = 0;
  layout.addRun(run, {&glyph, 1}, {&zero, 1}, {&zero, 1}, {&cluster, 1});
  PPPageContent content(612, 792);
  content.text(layout, "\xF0\x9F\x98\x80", 72, 100, PPPdfColour{});
  const PPPdfPage page = content.finish();
  // text() returns nothing to check here; the failure is read from the finished page's status,
  // which names the font file.
  EXPECT_NE(page.status.error.find("NotoColorEmoji.ttf"), std::string::npos) << page.status.error;
  EXPECT_TRUE(page.faces.empty());
}

// The second rectangle reuses the colour already in force, so rg appears once. A rectangle's y is
// the page height less its top and height: 800 - 10 - 20 = 770. The rounded rectangle takes one
// curve for each corner, which makes four.
TEST(PdfContent, ShapesAreInPdfSpaceWithStateWrittenOnChange) {
  PPPageContent content(600, 800);
  content.setFillColour(PPPdfColour{255, 0, 0});
  content.rectangle(PPPdfRect{72, 10, 100, 20}, PPPaint::Fill);
  content.rectangle(PPPdfRect{72, 40, 100, 20}, PPPaint::Fill);
  content.setLineWidth(0.5);
  content.line(0, 0, 600, 800);
  content.roundedRectangle(PPPdfRect{10, 20, 30, 40}, 5, PPPaint::FillAndStroke);
  const std::string& out = content.content();
  EXPECT_EQ(count(out, "1 0 0 rg\n"), 1u) << out;
  EXPECT_NE(out.find("72 770 100 20 re f\n"), std::string::npos) << out;
  EXPECT_NE(out.find("72 740 100 20 re f\n"), std::string::npos) << out;
  EXPECT_NE(out.find("0.5 w\n0 800 m 600 0 l S\n"), std::string::npos) << out;
  EXPECT_EQ(count(out, " c\n"), 4u) << out;
  EXPECT_NE(out.find("h B\n"), std::string::npos) << out;
}

TEST(PdfContent, DashStylesAreLinePatternsScaledToTheWidth) {
  struct Case {
    PPDashStyle style;
    const char* pattern;
  };
  // At width 2 a dash of 8 is four widths, a gap of 4 two widths, and a dot of 2 one width.
  const Case cases[] = {
      {PPDashStyle::Dash, "[8 4]0 d\n"},
      {PPDashStyle::Dot, "[2 2]0 d\n"},
      {PPDashStyle::DashDot, "[8 4 2 4]0 d\n"},
      {PPDashStyle::DashDotDot, "[8 4 2 4 2 4]0 d\n"},
  };
  for (const Case& c : cases) {
    PPPageContent content(600, 800);
    content.setLineWidth(2);
    content.setDash(c.style);
    content.line(0, 0, 10, 0);
    // The dash pattern stays in force in PDF until replaced, so a solid line after a dashed one
    // needs the empty pattern written.
    content.setDash(PPDashStyle::Solid);
    content.line(0, 5, 10, 5);
    EXPECT_NE(content.content().find(std::string("2 w\n") + c.pattern), std::string::npos)
        << content.content();
    EXPECT_NE(content.content().find("[]0 d\n"), std::string::npos) << content.content();
  }
}

}  // namespace
