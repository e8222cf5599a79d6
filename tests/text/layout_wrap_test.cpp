/*
 * Wraps the same text with PPLayoutMeasure and with the PPFullLineMeasure built on it, and
 * requires identical lines. The text comes from the demonstration blocks and from random words,
 * over several faces and widths. The generators have fixed seeds, so a failing line comes back on
 * the next run. Further tests compare growing prefixes with a fresh measure, whole paginations,
 * and widths at two resolutions.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "text/layout_measure.h"
#include "text/text_font.h"

namespace {

using Lines = std::vector<std::string>;

const char* const kFaces[] = {"Times New Roman", "Arial", "Courier New"};

// Splits at the line ends first, then lets PPWrapLineInto append the parts of each line to one
// vector, so the result keeps the order of the text.
Lines wrapAll(const std::string& text, int maxWidth, const PPTextMeasure& m) {
  Lines out;
  for (const std::string& line : PPSplitLines(text)) PPWrapLineInto(line, maxWidth, m, out);
  return out;
}

// Words from many scripts, with tabs, control bytes and stray bytes.
std::string randomLine(std::mt19937& rng) {
  static const std::vector<std::string> words = {
      "the", "Wolf", "AVA", "To,", "naïve", "déjà-vu", "Straße", "Ærø", "Привет", "мир",
      "Ελληνικά", "λόγος", "שלום", "עולם", "מה", "日本語", "中文", "한국어", "😀", "👍🏽",
      "a\tb", "\t", "x\x01y", "\x7f", "\x1f", "\xff", "(1234)", "a.b", "ﬁ", "e\xcc\x81",
  };
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1), count(1, 40), blanks(1, 3);
  std::string line;
  const std::size_t n = count(rng);
  for (std::size_t i = 0; i < n; ++i) {
    // About one gap in eight gets one to three blanks, the others a single one. Each draw advances
    // the shared generator, so adding or moving one changes every later line.
    if (i) line.append(rng() % 8 == 0 ? blanks(rng) : 1, ' ');
    line += words[pick(rng)];
  }
  return line;
}

TEST(LayoutWrap, DemonstrationDocumentsWrapAsMeasuredInFull) {
  // The blocks the demonstration documents are made of.
  const std::string docs[] = {PPRepeatTrimmed(PPWelcomeBlock(), 3), PPPagedBlock(),
                              PPRepeatTrimmed(PPLettersBlock(), 2), PPCodeBlock()};
  for (const char* face : kFaces) {
    PPTextFont font(face, 0, 10);
    PPLayoutMeasure measure(font, 96);
    PPFullLineMeasure full(measure);
    for (const std::string& doc : docs)
      for (int width : {120, 333, 576})
        EXPECT_EQ(wrapAll(doc, width, measure), wrapAll(doc, width, full)) << face << " at " << width;
    // Guards the comparisons above: if no line were wrapped, both measures would agree without
    // having been put to the test.
    EXPECT_GT(wrapAll(docs[0], 333, measure).size(), PPSplitLines(docs[0]).size()) << "lines were wrapped";
  }
}

TEST(LayoutWrap, MixedScriptLinesWrapAsMeasuredInFull) {
  // One generator serves all faces and styles, so each combination gets lines of its own.
  std::mt19937 rng(15);
  for (const char* face : kFaces)
    for (int style : {0, kPPTextBold | kPPTextItalic}) {
      PPTextFont font(face, style, 11);
      PPLayoutMeasure measure(font, 96);
      PPFullLineMeasure full(measure);
      for (int i = 0; i < 300; ++i) {
        const std::string line = randomLine(rng);
        // Widths run from 40 to 539. The narrow ones leave little room for even one word.
        const int width = 40 + static_cast<int>(rng() % 500);
        EXPECT_EQ(wrapAll(line, width, measure), wrapAll(line, width, full))
            << face << " at " << width << ": " << line;
      }
    }
}

TEST(LayoutWrap, LinesOfPlainWordsWrapAsMeasuredInFull) {
  // Printable ASCII only, which the faces' tables measure: kerned pairs,
  // words too wide for a line, leading and double blanks.
  const std::vector<std::string> words = {
      "AVAWAY", "To.", "Te.", "1.5", "x1y2z3", "f(x)", "--->", "a", "Wolf", "",
      "supercalifragilisticexpialidocious-and-then-some-more-of-it", "12,345.67"};
  std::mt19937 rng(2027);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1), count(1, 30);
  for (const char* face : kFaces) {
    PPTextFont font(face, 0, 10);
    PPLayoutMeasure measure(font, 96);
    PPFullLineMeasure full(measure);
    for (int i = 0; i < 400; ++i) {
      // Every fifth line begins with two blanks, in addition to those an empty first word brings.
      std::string line = i % 5 == 0 ? "  " : "";
      const std::size_t n = count(rng);
      for (std::size_t w = 0; w < n; ++w) line += (w ? " " : "") + words[pick(rng)];
      const int width = 20 + static_cast<int>(rng() % 400);
      EXPECT_EQ(wrapAll(line, width, measure), wrapAll(line, width, full))
          << face << " at " << width << ": " << line;
    }
  }
}

// One measure sees each line grow byte by byte, while a fresh one measures every prefix with
// nothing to go on from. Prefixes also end inside multi-byte characters, and each new line starts
// over with a short prefix after a long one, so the reused measure must also notice when the text
// is no continuation.
TEST(LayoutWrap, ACandidateGoingOnFromTheLastIsMeasuredAsAlone) {
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  std::mt19937 rng(7);
  for (int i = 0; i < 50; ++i) {
    const std::string line = randomLine(rng);
    for (std::size_t end = 1; end <= line.size(); ++end) {
      const std::string_view prefix = std::string_view(line).substr(0, end);
      PPLayoutMeasure fresh(font, 96);
      ASSERT_EQ(measure.advanceTicks(prefix), fresh.advanceTicks(prefix)) << line << " to " << end;
    }
  }
}

TEST(LayoutWrap, PaginationMatchesTheFullMeasure) {
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  PPFullLineMeasure full(measure);
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = 1;
  run.metrics.PPLinesPerPage = 42;
  run.metrics.PPMaxTextWidth = 576;
  run.PPDocText = PPRepeatTrimmed(PPWelcomeBlock(), 5);
  // The state holds only a pointer, so the measure has to outlive it.
  run.measure = &measure;
  PPPaginate(run);
  // The copy brings along the settings, metrics and text, as well as the lines already made; only
  // the measure is exchanged before it is paginated again.
  PPEngineState reference = run;
  reference.measure = &full;
  PPPaginate(reference);
  EXPECT_EQ(run.PPLines, reference.PPLines);
  EXPECT_GT(run.PPMaxPages, 0);
}

TEST(LayoutWrap, WidthsScaleWithTheResolution) {
  PPTextFont font("Arial", 0, 10);
  PPLayoutMeasure at72(font, 72), at144(font, 144);
  const std::string line = "The quick brown fox jumps over the lazy dog";
  // Twice the dots per inch gives twice the width; the tolerance is for floating-point rounding.
  EXPECT_NEAR(at144.advance(line), 2 * at72.advance(line), 1e-3);
  // At 72 dots per inch a dot is one point, so the width is just the blank's ticks divided by the
  // ticks per point.
  EXPECT_EQ(at72.advance(" "), static_cast<double>(font.blankAdvance()) / kPPTicksPerPoint);
}

}  // namespace
