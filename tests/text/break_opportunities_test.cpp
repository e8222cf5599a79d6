// Where a word too wide for a line is cut: the line-breaking rules' breaks
// (with the dictionaries of scripts written without blanks) and whole
// grapheme clusters, and word wrap cutting at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/pagination.h"
#include "engine/settings.h"
#include "text/break_opportunities.h"
#include "text/layout_measure.h"
#include "text/text_font.h"

namespace {

using Lines = std::vector<std::string>;

Lines piecesAt(std::string_view text, const std::vector<std::size_t>& ends) {
  Lines out;
  std::size_t from = 0;
  for (std::size_t end : ends) {
    out.emplace_back(text.substr(from, end - from));
    from = end;
  }
  return out;
}

// Gives the source text back only where wrapping dropped no blank, so the tests call it on text
// that has none.
std::string joined(const Lines& pieces) {
  std::string all;
  for (const std::string& p : pieces) all += p;
  return all;
}

// `maxWidth` is exclusive: the cases below expect lines strictly narrower than it.
Lines wrap(std::string_view line, int maxWidth, const PPTextMeasure& m) {
  Lines out;
  PPWrapLineInto(line, maxWidth, m, out);
  return out;
}

// The end of the text counts as a break too: "unbreakable" is expected as the single end 11, not
// as an empty list. Tests further down rely on that last entry.
TEST(BreakOpportunities, FollowTheLineBreakingRules) {
  struct Case { const char* what; std::string text; Lines pieces; };
  const Case cases[] = {
      {"Thai words, from the dictionary",
       "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A\u0E27\u0E31\u0E19\u0E19\u0E35"
       "\u0E49\u0E2D\u0E32\u0E01\u0E32\u0E28\u0E14\u0E35\u0E21\u0E32\u0E01",
       {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", "\u0E04\u0E23\u0E31\u0E1A", "\u0E27\u0E31\u0E19",
        "\u0E19\u0E35\u0E49", "\u0E2D\u0E32\u0E01\u0E32\u0E28", "\u0E14\u0E35",
        "\u0E21\u0E32\u0E01"}},
      {"after a slash or a hyphen of an address", "https://example.com/some-long/path",
       {"https://", "example.com/", "some-", "long/", "path"}},
      {"between ideographs, never before closing punctuation",
       "\u4E2D\u6587\u6BB5\u843D\uFF0C\u9019\u662F\uFF08\u6E2C\u8A66\uFF09\u3002\u518D\u898B",
       {"\u4E2D", "\u6587", "\u6BB5", "\u843D\uFF0C", "\u9019", "\u662F", "\uFF08\u6E2C",
        "\u8A66\uFF09\u3002", "\u518D", "\u898B"}},
      {"none inside a Latin word", "unbreakable", {"unbreakable"}},
  };
  for (const Case& c : cases) EXPECT_EQ(piecesAt(c.text, PPLineBreaksOf(c.text)), c.pieces) << c.what;
}

// Expected ends are byte offsets here too: the two flags, four code points of four bytes, end at 8
// and 16. The stray byte's literal is split before "b" because b is a hex digit and would
// otherwise be read as part of the escape.
TEST(BreakOpportunities, ClustersStayWhole) {
  struct Case { const char* what; std::string text; Lines clusters; };
  const Case cases[] = {
      {"a combining accent", "e\u0301a", {"e\u0301", "a"}},
      {"Thai vowel signs", "\u0E14\u0E35\u0E21", {"\u0E14\u0E35", "\u0E21"}},
      {"a ZWJ sequence", "\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468x",
       {"\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468", "x"}},
      {"two flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA",
       {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA"}},
      {"a stray byte is a character", "a\xFF" "b", {"a", "\xFF", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(piecesAt(c.text, PPClusterEndsOf(c.text)), c.clusters) << c.what;
}

// Every character the same width, joins exact, cut where the rules allow:
// wrap cases come out exact.
class CharacterPitchMeasure : public PPTextMeasure {
 public:
  explicit CharacterPitchMeasure(int pitch) : pitch_(pitch) {}
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so it measures code points,
  // not clusters: at pitch 10 an e with a combining accent is 20 wide. A stray 0xFF counts as one
  // character.
  int width(std::string_view text) const override {
    return pitch_ * static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
             return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
           }));
  }
  // Widths are whole multiples of the pitch, so the width of two joined texts is exactly the sum
  // of theirs.
  double joinTolerance(int, int) const override { return 0.0; }
  bool widthIsRoundedAdvance() const override { return true; }
  std::unique_ptr<PPWordBreaks> breaksOf(std::string_view word) const override {
    return std::make_unique<PPBreakOpportunities>(word);
  }

 private:
  int pitch_;
};

// At pitch 10 a limit of 130 admits 12 characters, since 120 is below it and 130 is not. So
// "path_name?x=1", 13 characters, is cut after the question mark. At 45 four ideographs would fit,
// but the fourth may not be parted from the comma after it, so the first line stops at three.
TEST(WideWordWrap, CutsAtTheLastBreakThatFitsElseAfterTheLastClusterThatFits) {
  const CharacterPitchMeasure m(10);
  struct Case { const char* what; std::string line; int max; Lines out; };
  const Case cases[] = {
      {"an address, after a slash or a hyphen", "https://example.com/some-long/path_name?x=1",
       130, {"https://", "example.com/", "some-long/", "path_name?", "x=1"}},
      {"an address with a name longer than the line",
       "https://averyveryverylongname.example/x", 130,
       {"https://", "averyveryver", "ylongname.ex", "ample/x"}},
      {"Thai at word ends",
       "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A\u0E27\u0E31\u0E19\u0E19\u0E35"
       "\u0E49\u0E2D\u0E32\u0E01\u0E32\u0E28\u0E14\u0E35\u0E21\u0E32\u0E01", 110,
       {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A",
        "\u0E27\u0E31\u0E19\u0E19\u0E35\u0E49",
        "\u0E2D\u0E32\u0E01\u0E32\u0E28\u0E14\u0E35\u0E21\u0E32\u0E01"}},
      {"Chinese between ideographs, no line starting with closing punctuation",
       "\u4E2D\u6587\u6BB5\u843D\uFF0C\u9019\u662F\uFF08\u6E2C\u8A66\uFF09\u3002\u518D\u898B", 45,
       {"\u4E2D\u6587\u6BB5", "\u843D\uFF0C\u9019\u662F", "\uFF08\u6E2C",
        "\u8A66\uFF09\u3002\u518D", "\u898B"}},
      {"a word without breaks, after whole clusters", "e\u0301e\u0301e\u0301e\u0301e\u0301", 50,
       {"e\u0301e\u0301", "e\u0301e\u0301", "e\u0301"}},
      {"a cluster wider than the line stands alone", "ab", 5, {"a", "b"}},
      {"the words around a wide one keep their lines", "aa bb abcdefghijklmno cc dd", 60,
       {"aa bb", "abcde", "fghij", "klmno", "cc dd"}},
      {"Latin words that fit, as ever", "the quick brown fox jumps", 100,
       {"the quick", "brown fox", "jumps"}},
  };
  for (const Case& c : cases) {
    const Lines out = wrap(c.line, c.max, m);
    EXPECT_EQ(out, c.out) << c.what;
    // Each piece fits, unless it is one character wider than the line.
    for (const std::string& piece : out) {
      // size() counts bytes, so this exempts one-byte pieces alone, such as "a", 10 wide at limit
      // 5. A new case with a multi-byte cluster wider than its limit would fail here.
      if (piece.size() > 1) {
        EXPECT_LT(m.width(piece), c.max) << c.what << ": " << piece;
      }
    }
  }
}

// The standard fixes what mt19937 yields for a seed, so the word is the same on each run. Being
// all lowercase letters, it offers no break inside and is cut purely by width.
TEST(WideWordWrap, AWordOf3000LettersFillsLineAfterLine) {
  std::mt19937 rng(3);
  std::string word;
  for (int i = 0; i < 3000; ++i) word += static_cast<char>('a' + rng() % 26);
  for (int max : {1, 95, 576, 29999}) {
    const CharacterPitchMeasure m(10);
    const Lines out = wrap(word, max, m);
    EXPECT_EQ(joined(out), word) << max;
    // The most letters whose width stays below `max`: 9 at 95, 57 at 576, 2999 at 29999, which
    // leaves one letter for a second line. At 1 the division gives 0, and the floor of 1 stands
    // for the letter that must be placed anyway.
    const std::size_t full = std::max(1, (max - 1) / 10);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // A lone letter is 10 wide, so at limit 1 the bound is raised to 11.
      EXPECT_LT(m.width(out[i]), std::max(max, 11)) << max;
      if (i + 1 < out.size()) {
        EXPECT_EQ(out[i].size(), full) << "piece " << i << " at " << max;
      }
    }
  }
}

// Chinese falls back to a CJK face of the tests' own fonts.
const char* const kChinese =
    "\u6625\u7720\u4E0D\u89BA\u66C9\uFF0C\u8655\u8655\u805E\u557C\u9CE5\u3002\u591C\u4F86\u98A8"
    "\u96E8\u8072\uFF0C\u82B1\u843D\u77E5\u591A\u5C11\u3002\uFF08\u5B5F\u6D69\u7136\uFF09\u300C"
    "\u6625\u66C9\u300D\u662F\u5510\u4EE3\u8A69\u4EBA\u5B5F\u6D69\u7136\u7684\u4F5C\u54C1\u3002";

TEST(WideWordWrap, AChineseParagraphWrapsBetweenIdeographsInTheRealFace) {
  std::string paragraph;
  for (int i = 0; i < 12; ++i) paragraph += kChinese;
  const std::vector<std::size_t> breaks = PPLineBreaksOf(paragraph);
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  PPFullLineMeasure full(measure);
  for (int max : {120, 333, 576}) {
    const Lines out = wrap(paragraph, max, measure);
    ASSERT_GT(out.size(), 3u) << max;
    EXPECT_EQ(out, wrap(paragraph, max, full)) << max;
    EXPECT_EQ(joined(out), paragraph) << max;
    // Byte offset in the paragraph where the current piece ends. Adding up piece sizes is right
    // only because the pieces join to the whole paragraph, as checked above.
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::string& piece = out[i];
      EXPECT_LT(measure.width(piece), max) << piece;
      // rfind from position 0 can match only at the start, which makes it a starts-with test.
      for (const char* closing : {"\uFF0C", "\u3002", "\uFF09", "\u300D"})
        EXPECT_NE(piece.rfind(closing, 0), 0u) << "a line starts with " << closing;
      at += piece.size();
      if (i + 1 == out.size()) break;
      // A cut where the rules allow, after which the next break does not fit.
      const auto cut = std::find(breaks.begin(), breaks.end(), at);
      ASSERT_NE(cut, breaks.end()) << "cut inside at " << at;
      // A next entry exists: this piece is not the last, so its cut lies before the paragraph's
      // end, which is the final break.
      const std::size_t next = *(cut + 1);
      // `at` already includes this piece, so its size is taken off to reach the line's start. A
      // first piece of 9 bytes with the next break at 12 measures bytes 0 to 12.
      EXPECT_GE(measure.width(std::string_view(paragraph).substr(at - piece.size(),
                                                                 next - at + piece.size())),
                max)
          << "the line could have taken more: " << piece;
    }
  }
}

// The designed word loop, written plainly: each word joins the line while
// the line stays narrower than the limit, else starts the next one; an
// empty line before the first that is not empty leaves no trace.
Lines designedWrap(std::string_view line, int max, const PPTextMeasure& m) {
  Lines words;
  for (std::size_t from = 0;;) {
    const std::size_t blank = line.find(' ', from);
    // At the last word `blank` is npos and the length is huge; substr clamps it to the end of the
    // line. Two blanks in a row give an empty word, which is kept.
    words.emplace_back(line.substr(from, blank - from));
    if (blank == std::string_view::npos) break;
    from = blank + 1;
  }
  Lines out;
  std::string cur = words[0];
  const auto emit = [&](const std::string& l) {
    if (!out.empty() || !l.empty()) out.push_back(l);
  };
  for (std::size_t i = 1; i < words.size(); ++i) {
    // The joined text is measured as a whole, since in a real face the widths of parts need not
    // add up.
    if (m.width(cur + " " + words[i]) < max) {
      cur += " " + words[i];
    } else {
      emit(cur);
      cur = words[i];
    }
  }
  emit(cur);
  // An empty line still gives one empty line, as `emit` drops an empty first one.
  if (out.empty()) out.emplace_back();
  return out;
}

// The limit is at least 100 because the longest word, 13 letters, is 91 wide at pitch 7. The empty
// string among the words makes runs of blanks.
TEST(WideWordWrap, LinesOfWordsThatFitWrapAsDesignedAndAWideWordOnlyTakesItsOwnLines) {
  std::mt19937 rng(29);
  const std::vector<std::string> words = {
      "the", "Wolf", "AVA", "To,", "naïve", "déjà-vu", "Straße", "Привет", "Ελληνικά",
      "中文", "日本語", "a/b", "x-y", "(1234)", "", "Wolkenkratzer", "e\u0301"};
  const CharacterPitchMeasure pitch(7);
  PPTextFont font("Times New Roman", 0, 11);
  PPLayoutMeasure real(font, 96);
  // The casts give the braced list a single element type; two different pointer types would not
  // compile.
  for (const PPTextMeasure* m : {static_cast<const PPTextMeasure*>(&pitch),
                                 static_cast<const PPTextMeasure*>(&real)}) {
    for (int i = 0; i < 400; ++i) {
      std::string line;
      for (std::size_t n = 1 + rng() % 30; n > 0; --n) line += words[rng() % words.size()] + " ";
      line.pop_back();
      const int max = 100 + static_cast<int>(rng() % 400);
      // Every word fits.
      EXPECT_EQ(wrap(line, max, *m), designedWrap(line, max, *m)) << max << ": " << line;
      // A word far too wide, in the middle: the designed lines, its own
      // line replaced by its pieces.
      const std::size_t mid = line.find(' ', line.size() / 2);
      // No blank in the second half means there is no middle to insert at.
      if (mid == std::string::npos) continue;
      std::string wide;
      while (m->width(wide) < 3 * max) wide += "abcdefghij";
      const std::string withWide = line.substr(0, mid) + " " + wide + line.substr(mid);
      Lines expected;
      for (const std::string& l : designedWrap(withWide, max, *m)) {
        // Nothing can share a line with `wide`, as it alone exceeds the limit, so the designed
        // wrap holds it as a line equal to it.
        if (l != wide) {
          expected.push_back(l);
          continue;
        }
        // With pitch 7 and limit 100, `wide` grows to 50 letters and splits into 14, 14, 14 and 8.
        // The next word starts a new line even though the last piece leaves room.
        const Lines pieces = wrap(wide, max, *m);
        EXPECT_GE(pieces.size(), 3u);
        expected.insert(expected.end(), pieces.begin(), pieces.end());
      }
      EXPECT_EQ(wrap(withWide, max, *m), expected) << max << ": " << withWide;
    }
  }
}

TEST(WideWordWrap, PaginationOnTheWorkersCutsAsOnOneThread) {
  // Over 64 kB, so that pagination wraps on the worker threads.
  std::mt19937 rng(8);
  std::string doc;
  while (doc.size() < 300000) {
    switch (rng() % 4) {
      case 0: doc += kChinese; break;
      case 1: doc += "see https://example.com/a-long/path/to/somewhere?x=" + std::to_string(rng()); break;
      case 2: doc += std::string(3000, static_cast<char>('a' + rng() % 26)); break;
      default: doc += "words that fit the line as they always did"; break;
    }
    doc += "\r\n";
  }
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  PPFullLineMeasure full(measure);
  for (int width : {150, 576}) {
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    run.settings.PPWordWrap = 1;
    run.metrics.PPLinesPerPage = 42;
    run.metrics.PPMaxTextWidth = width;
    run.PPDocText = doc;
    // Copied once text, settings and width are set but before the measure, so the two runs differ
    // in the measure alone.
    PPEngineState reference = run;
    run.measure = &measure;
    reference.measure = &full;
    PPPaginate(run);
    PPPaginate(reference);
    EXPECT_EQ(run.PPLines, reference.PPLines) << width;
    // Guards against a comparison of lines that were hardly wrapped: there must be more than twice
    // as many as the document has.
    EXPECT_GT(run.PPLines.size(), PPSplitLines(doc).size() * 2) << width;
    for (std::string_view line : run.PPLines) ASSERT_LT(measure.width(line), width) << line;
  }
}

}  // namespace
