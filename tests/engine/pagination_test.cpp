/*
 * Checks how a document's text becomes lines and pages. PPPaginate takes the text, settings and
 * metrics from a run and leaves the lines and the page count in it: it sorts first if asked, ends
 * a page at each marker line by filling it with empty lines, and can strip leading blanks and
 * wrap. Most tests set up a Fixture, change a few settings and compare the lines that come back.
 * The last one runs the same document in two forms, which must give the same result.
 */
#include "engine/pagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text_file.h"

namespace {

using Lines = std::vector<std::string>;

// No CR LF follows the last line; one there would add an empty line, and 50 lines would then take
// two pages.
std::string numbered(int count, int from = 0) {
  Lines lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(from + i));
  return PPJoinLines(lines);
}

// A run with wrap off, 50 lines per page and the default marker, unless changed.
struct Fixture {
  // The run keeps a pointer to this member, so a copied Fixture would still measure with the
  // original's.
  PPFixedPitchMeasure measure{10};
  PPEngineState run;
  Fixture() {
    run.settings = PPDefaultSettings({});
    run.settings.PPWordWrap = 0;
    run.metrics.PPLinesPerPage = 50;
    run.metrics.PPMaxTextWidth = 100;
    run.measure = &measure;
  }
  // Returns the lines as strings of their own, so a result stays good when the same run is
  // paginated again.
  Lines paginate(std::string doc) {
    run.PPDocText = std::move(doc);
    PPPaginate(run);
    return run.PPLines.texts();
  }
};

// A lone CR or LF is part of its line. In "a\r\r\n\nb" only the second CR and the first LF form a
// pair, which leaves "a\r" and "\nb". An empty text is still one line.
TEST(Pagination, SplitsOnlyAtCrLf) {
  struct Case { const char* doc; Lines lines; };
  const Case cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\nb\rc", {"a\nb\rc"}},
      {"\r\n\r\n", {"", "", ""}},
      {"a\r\r\n\nb", {"a\r", "\nb"}},
  };
  for (const auto& c : cases) {
    Fixture f;
    EXPECT_EQ(f.paginate(c.doc), c.lines) << c.doc;
    EXPECT_EQ(f.run.PPMaxPages, 1);
  }
}

TEST(Pagination, CountsPagesRoundingUp) {
  struct Case { int lines; int pages; };
  for (auto c : {Case{1, 1}, {50, 1}, {51, 2}, {100, 2}, {101, 3}}) {
    Fixture f;
    f.paginate(numbered(c.lines));
    EXPECT_EQ(f.run.PPMaxPages, c.pages) << c.lines;
  }
}

// With one line a page, "a", the marker's empty line and "b" take a page each.
TEST(Pagination, LinesPerPageBelowOneIsHeldAtOne) {
  for (int perPage : {0, -5}) {
    Fixture f;
    f.run.metrics.PPLinesPerPage = perPage;
    f.paginate("a\r\n.Page\r\nb");
    EXPECT_EQ(f.run.PPMaxPages, 3);
  }
}

// The marker line itself becomes empty, and more empty lines follow until its page is full, so the
// next source line opens a page. How many are added depends on the marker's place after earlier
// markers have moved it.
TEST(Pagination, MarkerEndsItsPageByItsPositionOnThatPage) {
  struct Case { std::vector<int> markers; std::vector<std::size_t> nextLineAt; };
  // Source lines are numbered; a marker replaces the source line at each index.
  const Case cases[] = {
      {{9}, {50}},            // position 10: 40 empty lines, next page starts at 50
      {{120}, {150}},         // page 3, position 21: 29 inserted
      {{149}, {150}},         // last line of page 3: nothing inserted
      {{9, 139}, {50, 200}},  // 130 source lines after the first break: by its own page
  };
  for (const auto& c : cases) {
    Fixture f;
    Lines src;
    for (int i = 0; i < 300; ++i) src.push_back("line " + std::to_string(i));
    for (int m : c.markers) src[m] = ".Page";
    const Lines& out = f.paginate(PPJoinLines(src));
    std::size_t shift = 0;
    for (std::size_t k = 0; k < c.markers.size(); ++k) {
      std::size_t next = c.nextLineAt[k];
      int nextSource = c.markers[k] + 1;
      EXPECT_EQ(out[next], "line " + std::to_string(nextSource)) << "marker " << c.markers[k];
      for (std::size_t i = c.markers[k] + shift; i < next; ++i) EXPECT_EQ(out[i], "") << i;
      shift = next - nextSource;
    }
    EXPECT_EQ(out.size(), 300 + shift);
  }
}

// Blanks around the marker are ignored, but tabs, letter case and further characters count. An
// empty marker text matches every empty or blank line. With customFF 0 a form feed is the marker,
// and the custom text is an ordinary line.
TEST(Pagination, MarkerLineMatching) {
  struct Case { const char* marker; int customFF; const char* line; bool isMarker; };
  const Case cases[] = {
      {".Page", 1, "  .Page  ", true},
      {".Page", 1, ".page", false},
      {".Page", 1, "\t.Page", false},
      {".Page", 1, ".Page.", false},
      {"", 1, "", true},
      {"", 1, "    ", true},
      {"", 1, "x", false},
      {".Page", 0, "\f", true},
      {".Page", 0, " \f  ", true},
      {".Page", 0, ".Page", false},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.run.settings.PPCustomFF = c.customFF;
    PPStoreText(f.run.settings.PPCustomFFText, c.marker);
    std::string doc = std::string("first\r\n") + c.line + "\r\nlast";
    const Lines& out = f.paginate(doc);
    if (c.isMarker) {
      // "first", 49 empty lines to fill the page, and "last" on the second page.
      ASSERT_EQ(out.size(), 51u) << c.line;
      EXPECT_EQ(out[50], "last");
      EXPECT_EQ(f.run.PPMaxPages, 2);
    } else {
      EXPECT_EQ(out, (Lines{"first", c.line, "last"})) << c.line;
    }
  }
}

// The marker's own line and three more fill the page of four; with nothing after it, no further
// page is begun.
TEST(Pagination, OnlyMarkerLinesComeBackAsFullPagesOfEmptyLines) {
  Fixture f;
  f.run.metrics.PPLinesPerPage = 4;
  EXPECT_EQ(f.paginate(".Page"), Lines(4, ""));
}

TEST(Pagination, SortsWithLettersFoldedThenByBytes) {
  Fixture f;
  const std::string doc = "beta\r\nAlpha\r\nalpha\r\n_under\r\nZulu\r\n.Page\r\n";
  // The two spellings are equal once folded, so either order is accepted.
  auto isAlphaPair = [](const std::string& x, const std::string& y) {
    return (x == "Alpha" && y == "alpha") || (x == "alpha" && y == "Alpha");
  };

  // "" < ".Page" < "ALPHA" = "ALPHA" < "BETA" < "ZULU" < "_UNDER" (0x5F after 'Z').
  // Sorting comes first, so the sorted marker at index 1 still ends page 1.
  f.run.settings.PPSortMode = 1;
  // The closing CR LF adds an empty seventh line, which sorts first. The marker after it fills
  // page 1 up to 50 lines, and the other five follow: 55.
  Lines asc = f.paginate(doc);
  ASSERT_EQ(asc.size(), 55u);
  EXPECT_EQ(Lines(asc.begin(), asc.begin() + 50), Lines(50, ""));
  EXPECT_TRUE(isAlphaPair(asc[50], asc[51]));
  EXPECT_EQ(Lines(asc.begin() + 52, asc.end()), (Lines{"beta", "Zulu", "_under"}));

  // Now the marker is at index 5 and fills the page to 50; the empty line, sorted last, makes 51.
  f.run.settings.PPSortMode = 2;
  Lines desc = f.paginate(doc);
  ASSERT_EQ(desc.size(), 51u);
  EXPECT_EQ(Lines(desc.begin(), desc.begin() + 3), (Lines{"_under", "Zulu", "beta"}));
  EXPECT_TRUE(isAlphaPair(desc[3], desc[4]));
  EXPECT_EQ(Lines(desc.begin() + 5, desc.end()), Lines(46, ""));

  // Any other mode leaves the lines in their order.
  for (int mode : {0, 3, -1}) {
    f.run.settings.PPSortMode = mode;
    EXPECT_EQ(f.paginate("b\r\na").front(), "b") << mode;
  }
}

// Tabs are not blanks here, and trailing blanks stay; a line of blanks only becomes empty.
TEST(Pagination, LeftJustifyRemovesOnlyLeadingBlanks) {
  Fixture f;
  f.run.settings.PPLeftJustify = 1;
  EXPECT_EQ(f.paginate("  a b \r\n\tc\r\n   "), (Lines{"a b ", "\tc", ""}));
}

TEST(Pagination, WrapsEveryLineAndKeepsCurrentPage) {
  Fixture f;
  f.run.settings.PPWordWrap = 1;
  f.run.PPCurrentPage = 7;
  // 10 px a byte, limit 100: "aaaa bbbb" is 90 wide and fits, "cccc" goes on.
  EXPECT_EQ(f.paginate("aaaa bbbb cccc\r\nshort\r\n"),
            (Lines{"aaaa bbbb", "cccc", "short", ""}));
  // The result has a single page, yet page 7 stays as it was: paginating does not bring the
  // current page into range.
  EXPECT_EQ(f.run.PPCurrentPage, 7);
}

// Lines of words and blanks, markers and empty lines, ended by line feeds,
// CR LF, and returns that end nothing.
std::string lineFeedDocument() {
  const char* pieces[] = {"alpha", "Beta", "  gamma", "\f", ".Page", "", "   ", "x\ry", "\r"};
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    // Line i has 1 to 7 pieces and starts at another place in the list than the line before, so
    // the mixtures vary. A line that ends in the piece "\r" makes a CR LF with the line feed added
    // next, or a stray return before a whole pair.
    for (int w = 0; w <= i % 7; ++w) text += std::string(w ? " " : "") + pieces[(i * 7 + w) % 9];
    text += i % 3 == 0 ? "\r\n" : "\n";
  }
  return text;
}

// One run holds the text as it is, marked as ended by line feeds; the other gets it with lone line
// feeds made into CR LF. "a\nb\r\nc\n" must give "a", "b", "c" and an empty line both ways.
TEST(Pagination, ATextHeldWithLineFeedsIsPaginatedAsItsCrLfText) {
  const std::string documents[] = {"a\nb\r\nc\n", "\n\n\n", "", "\r", "x\r\r\n\n\r",
                                   "\n\f\n.Page\n", lineFeedDocument()};
  struct Options { int32_t wrap, justify, sort, customFF; const char* marker; int32_t perPage; };
  const Options options[] = {
      {0, 0, 0, 0, ".Page", 50}, {1, 0, 0, 0, ".Page", 7},  {0, 1, 0, 1, ".Page", 3},
      {1, 1, 1, 0, ".Page", 50}, {0, 0, 2, 1, ".Page", 50}, {0, 0, 1, 1, "", 5},
      {1, 0, 2, 1, "", 4},       {1, 1, 0, 1, "", 9},
  };
  for (const std::string& doc : documents)
    for (const Options& o : options) {
      // New for each document and set of options, so no setting or result carries over, and both
      // get the same settings: only the form of the text differs.
      Fixture held, converted;
      for (Fixture* f : {&held, &converted}) {
        f->run.settings.PPWordWrap = o.wrap;
        f->run.settings.PPLeftJustify = o.justify;
        f->run.settings.PPSortMode = o.sort;
        f->run.settings.PPCustomFF = o.customFF;
        PPStoreText(f->run.settings.PPCustomFFText, o.marker);
        f->run.metrics.PPLinesPerPage = o.perPage;
      }
      held.run.PPDocText = PPSharedText(doc, PPLineEnds::kLineFeed);
      PPPaginate(held.run);
      const Lines lines = converted.paginate(PPLoneLineFeedsToCrLf(doc));
      EXPECT_EQ(held.run.PPLines.texts(), lines)
          << doc.size() << " bytes, options " << &o - options;
      EXPECT_EQ(held.run.PPMaxPages, converted.run.PPMaxPages);
    }
}

}  // namespace
