/*
 * Paginates large generated documents and compares the lines and page counts with those of a
 * reference state, which differs in its measure, in how its line ends are held, or in whether
 * glyphs are prepared. wrapRun builds the states, and the tests then change single settings. Other
 * tests follow the font's word cache through cachedWords and cacheHits: what wrapping leaves
 * there, and what a later pass or shape call finds. The last one runs worker measures directly on
 * threads of its own and checks that the font stays unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/pagination.h"
#include "engine/settings.h"
#include "text/layout_measure.h"
#include "text/text_font.h"

namespace {

// Lines of words from many scripts, with tabs, runs of blanks, control
// bytes, lines without blanks and page-break markers: over 200 kB, so that
// pagination wraps on the worker threads.
std::string mixedDocument(unsigned seed) {
  // The "\f" is the page-break marker, "\xff" is never valid in UTF-8, and the long last word
  // leaves few places to break at narrow widths.
  static const std::vector<std::string> words = {
      "the", "Wolf", "AVA", "To,", "naïve", "déjà-vu", "Straße", "Привет", "мир", "Ελληνικά",
      "שלום", "עולם", "日本語", "中文", "😀", "a\tb", "\t", "x\x01y", "\xff", "(1234)", "ﬁ",
      "e\xcc\x81", "\f", "supercalifragilisticexpialidocious"};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1), count(1, 60);
  std::string text;
  // The size is tested only between lines, so the text ends with a complete line and its CR LF,
  // somewhat beyond the limit.
  while (text.size() < 200000) {
    const std::size_t n = count(rng);
    // One line in ten may start with blanks: none, one or two.
    if (rng() % 10 == 0) text.append(rng() % 3, ' ');
    for (std::size_t i = 0; i < n; ++i) {
      if (i) text.append(rng() % 9 == 0 ? 2 : 1, ' ');
      text += words[pick(rng)];
      // The number is joined to the word without a blank, giving a new word that the cache is
      // unlikely to hold yet.
      if (rng() % 50 == 0) text += std::to_string(rng());  // words seen once
    }
    text += "\r\n";
  }
  return text;
}

// Gives every test the same start: word wrap on and 42 lines a page, with only text, measure and
// width chosen by the caller. The state keeps a pointer to the measure, which must therefore live
// as long as the state is paginated.
PPEngineState wrapRun(const std::string& text, const PPTextMeasure& measure, int width) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = 1;
  run.metrics.PPLinesPerPage = 42;
  run.metrics.PPMaxTextWidth = width;
  run.measure = &measure;
  run.PPDocText = text;
  return run;
}

struct Options {
  const char* name;
  // These go into PPLeftJustify, PPSortMode and PPCustomFF. Zero is the plain case; a sort mode of
  // 2 is the one named as sorted down.
  int32_t leftJustify, sortMode, customFF;
};

TEST(ParallelWrap, PaginationIsTheSameAsOnOneThreadMeasuredInFull) {
  const Options cases[] = {
      {"plain", 0, 0, 0}, {"left-justified", 1, 0, 0}, {"sorted", 0, 1, 0},
      {"sorted down, left-justified", 1, 2, 0}, {"custom marker", 0, 0, 1},
  };
  const std::string text = mixedDocument(3);
  for (const char* face : {"Times New Roman", "Courier New"}) {
    PPTextFont font(face, 0, 10);
    PPLayoutMeasure measure(font, 96);
    PPFullLineMeasure full(measure);
    for (const Options& o : cases)
      for (int width : {150, 576}) {
        PPEngineState run = wrapRun(text, measure, width);
        run.settings.PPLeftJustify = o.leftJustify;
        run.settings.PPSortMode = o.sortMode;
        run.settings.PPCustomFF = o.customFF;
        // The marker is set in every case, though PPCustomFF is 1 only in the last. A tab is among
        // the document's words, so the marker does occur in the text.
        PPStoreText(run.settings.PPCustomFFText, "\t");
        // Copied before either state is paginated, so the two start equal and differ only in the
        // measure.
        PPEngineState reference = run;
        reference.measure = &full;
        PPPaginate(run);
        PPPaginate(reference);
        EXPECT_EQ(run.PPLines, reference.PPLines) << face << ", " << o.name << " at " << width;
        EXPECT_EQ(run.PPMaxPages, reference.PPMaxPages) << face << ", " << o.name;
      }
  }
}

// A document held as read, with line feeds where the CR LF document has
// its breaks (and returns before some), wraps on the workers into the same
// lines, learning the same words.
TEST(ParallelWrap, ADocumentHeldWithLineFeedsWrapsAsItsCrLfText) {
  const std::string crLf = mixedDocument(5);
  std::string lineFeeds;
  std::size_t breaks = 0;
  // Copies the text up to each CR LF and writes a new break after it: a line feed for breaks 1, 2
  // and 3, CR LF for the 4th, and so on. The search resumes two bytes on, past the break. Nothing
  // is left over at the end, because the document closes with CR LF.
  for (std::size_t at = 0, next; (next = crLf.find("\r\n", at)) != std::string::npos; at = next + 2)
    lineFeeds += crLf.substr(at, next - at) + (++breaks % 4 == 0 ? "\r\n" : "\n");
  // Each replaced break saves a byte, so a smaller size shows that there were breaks to replace.
  ASSERT_LT(lineFeeds.size(), crLf.size());
  for (const Options& o : {Options{"plain", 0, 0, 0}, Options{"sorted, left-justified", 1, 1, 0}}) {
    // Each state needs a font of its own: the cache counts compared at the end would say nothing
    // if both runs filled the same cache.
    PPTextFont heldFont("Times New Roman", 0, 10), crLfFont("Times New Roman", 0, 10);
    PPLayoutMeasure heldMeasure(heldFont, 96), crLfMeasure(crLfFont, 96);
    PPEngineState held = wrapRun(crLf, heldMeasure, 300);
    PPEngineState reference = wrapRun(crLf, crLfMeasure, 300);
    // The text and the kind of its line ends are replaced together, since the kind tells how the
    // breaks in these bytes are to be read.
    held.PPDocText = PPSharedText(lineFeeds, PPLineEnds::kLineFeed);
    for (PPEngineState* run : {&held, &reference}) {
      run->settings.PPLeftJustify = o.leftJustify;
      run->settings.PPSortMode = o.sortMode;
    }
    PPPaginate(held);
    PPPaginate(reference);
    EXPECT_EQ(held.PPLines, reference.PPLines) << o.name;
    EXPECT_EQ(held.PPMaxPages, reference.PPMaxPages) << o.name;
    // Compares how many words were learned. A word taken together with a carriage return could
    // show up here as an extra entry.
    EXPECT_EQ(heldFont.cachedWords(), crLfFont.cachedWords()) << o.name;
  }
}

TEST(ParallelWrap, TheFirstPassAndARepeatGiveTheSameLines) {
  const std::string text = mixedDocument(4);
  PPTextFont font("Arial", kPPTextBold, 11);
  PPLayoutMeasure measure(font, 96);
  PPEngineState first = wrapRun(text, measure, 400);
  PPPaginate(first);
  // Counted between the two passes, so a word learned only by the repeat would raise the number.
  const std::size_t words = font.cachedWords();
  // The copy uses the same measure and so the same font, whose cache the first pass has filled.
  PPEngineState again = first;
  PPPaginate(again);
  EXPECT_EQ(again.PPLines, first.PPLines);
  EXPECT_EQ(font.cachedWords(), words) << "the repeat found every word cached";
  // More lines than the source has shows that the width of 400 did force breaks.
  EXPECT_GT(first.PPLines.size(), PPSplitLines(text).size()) << "lines were wrapped";
}

TEST(ParallelWrap, LearnedWordsAreCachedOnce) {
  PPTextFont font("Times New Roman", 0, 10);
  // Beyond ASCII, so that they are shaped and cached.
  const std::vector<std::string_view> lines = {"ün dös  dös\ttrés", "trés cuätro", "Привет ün"};
  font.learnWords(lines);
  // The lines hold eight words, of which "ün", "dös" and "trés" come twice, leaving five. Blanks
  // and the tab only separate them.
  EXPECT_EQ(font.cachedWords(), 5u);
  const uint64_t hits = font.cacheHits();
  for (const char* word : {"ün", "dös", "trés", "cuätro", "Привет"}) font.advance(word);
  // One hit for each of the five words, so none of them had to be measured again.
  EXPECT_EQ(font.cacheHits(), hits + 5);
  EXPECT_EQ(font.cachedWords(), 5u);
  PPTextFont fresh("Times New Roman", 0, 10);
  EXPECT_EQ(font.advance("Привет"), fresh.advance("Привет"));
  // Learning the words and measuring them need only advances; shape has to supply glyphs as well,
  // and its advance must still equal that of a font that learned nothing.
  EXPECT_EQ(font.shape("trés").advance, fresh.advance("trés")) << "glyphs added on drawing";
}

TEST(ParallelWrap, WordsAboutToBeDrawnAreShapedWithTheirGlyphsWhileWrapping) {
  const std::string text = mixedDocument(6);
  for (const bool glyphs : {false, true}) {
    PPTextFont font("Times New Roman", 0, 10);
    PPLayoutMeasure measure(font, 96);
    // Has to be set before pagination, as the words are shaped while the lines are being wrapped.
    measure.setPreparesGlyphs(glyphs);
    PPEngineState run = wrapRun(text, measure, 300);
    PPPaginate(run);
    EXPECT_EQ(measure.preparedGlyphs(), glyphs);
    const std::size_t words = font.cachedWords();
    const uint64_t hits = font.cacheHits();
    // All four words go beyond ASCII and occur in the document, so wrapping has cached them.
    for (const char* word : {"déjà-vu", "naïve", "Привет", "日本語"}) font.shape(word);
    // With glyphs prepared, each shape call is a hit, four in all. Otherwise the entries lack
    // glyphs and none counts as a hit.
    EXPECT_EQ(font.cacheHits() - hits, glyphs ? 4u : 0u) << "glyphs " << glyphs;
    // Holds in both cases: shaping a word that has only its advance completes the entry instead of
    // adding a second.
    EXPECT_EQ(font.cachedWords(), words);

    // A separate font and measure, without the setting, show that preparing glyphs does not move
    // any line break.
    PPTextFont plain("Times New Roman", 0, 10);
    PPLayoutMeasure advances(plain, 96);
    PPEngineState reference = wrapRun(text, advances, 300);
    PPPaginate(reference);
    EXPECT_EQ(run.PPLines, reference.PPLines) << "glyphs " << glyphs;
  }
}

TEST(ParallelWrap, WorkerMeasuresOnManyThreadsGiveTheMeasuresWidths) {
  PPTextFont font("Times New Roman", 0, 12);
  PPLayoutMeasure measure(font, 96);
  // The cut may fall inside a line or a character, which does no harm, as both sides measure the
  // same pieces.
  const std::string text = mixedDocument(5).substr(0, 20000);
  std::vector<std::string> lines = PPSplitLines(text);
  std::vector<double> expected;
  for (const std::string& line : lines) expected.push_back(measure.advance(line));
  PPTextFont other("Times New Roman", 0, 12);  // nothing cached
  PPLayoutMeasure cold(other, 96);
  std::vector<std::unique_ptr<PPTextMeasure>> workers;
  for (int i = 0; i < 4; ++i) workers.push_back(cold.worker());
  // One counter for each thread, so no two threads write the same element. The expectations are
  // checked on the main thread, after the joins.
  std::vector<int> wrong(workers.size());
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers.size(); ++w)
    threads.emplace_back([&, w] {
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (workers[w]->advance(lines[(i + w * 37) % lines.size()]) !=
            expected[(i + w * 37) % lines.size()])
          ++wrong[w];
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t w = 0; w < workers.size(); ++w) EXPECT_EQ(wrong[w], 0) << "worker " << w;
  // The workers are destroyed before the count, so anything they might hand to the font at their
  // end would show in it.
  workers.clear();
  EXPECT_EQ(other.cachedWords(), 0u) << "workers leave the font unchanged";
}

}  // namespace
