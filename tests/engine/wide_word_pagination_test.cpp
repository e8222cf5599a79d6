// Pagination with words too wide for a line: their pieces become page
// lines of their own, and a page break marker stays one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pagination.h"
#include "engine/settings.h"

namespace {

// Copies each page line into a string that owns its text, so the result compares directly with a
// case's expected list.
std::vector<std::string> linesOf(const PPEngineState& run) {
  std::vector<std::string> out;
  for (std::string_view line : run.PPLines) out.emplace_back(line);
  return out;
}

TEST(WideWordPagination, PiecesArePageLinesAndMarkersStayWhole) {
  const PPFixedPitchMeasure m(10);
  const std::string word(25, 'w');
  struct Case {
    const char* what;
    int customFF;
    const char* marker;
    std::string doc;
    int perPage;
    std::vector<std::string> lines;
  };
  const std::string six(6, 'w');
  // A line must stay below the limit of 70, so at 10 pixels a character six fit and seven don't:
  // 25 w's give four pieces of six and one of one. NEWPAGE is 70 wide yet stays a marker, and on a
  // page of two lines it leaves one blank line after "a". NEWPAGES is no marker, so it is cut
  // after six characters.
  const Case cases[] = {
      {"a wide word's pieces", 0, "", "a b c d e\r\n" + word + "\r\nc", 10,
       {"a b c", "d e", six, six, six, six, "w", "c"}},
      {"the designed marker wider than the line", 1, ".Page", "a\r\n.Page\r\nb", 3,
       {"a", "", "", "b"}},
      {"a custom marker wider than the line", 1, "NEWPAGE", "a\r\nNEWPAGE\r\nb", 2,
       {"a", "", "b"}},
      {"a wide word like a marker is cut", 1, "NEWPAGE", "a\r\nNEWPAGES\r\nb", 2,
       {"a", "NEWPAG", "ES", "b"}},
  };
  for (const Case& c : cases) {
    // A new state for each case keeps lines and settings of the last one out.
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    run.settings.PPWordWrap = 1;
    run.settings.PPCustomFF = c.customFF;
    if (c.customFF) PPStoreText(run.settings.PPCustomFFText, c.marker);
    run.metrics.PPLinesPerPage = c.perPage;
    run.metrics.PPMaxTextWidth = 70;
    run.measure = &m;
    run.PPDocText = c.doc;
    PPPaginate(run);
    EXPECT_EQ(linesOf(run), c.lines) << c.what;
  }
}

}  // namespace
