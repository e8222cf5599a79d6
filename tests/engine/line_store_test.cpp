/*
 * Exercises a store of text lines that are views into one shared string, from filling it by hand
 * through copying, sorting and joining to the lines a pagination run leaves behind. The shared
 * owner of the text is what keeps the views valid, so the tests drop or replace every other owner
 * and then read the lines again. Comparing data pointers, not just characters, shows that no text
 * was copied.
 */
#include "engine/line_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/pagination.h"

namespace {

TEST(LineStore, LinesAreViewsIntoTheTextTheyKeepAlive) {
  auto text = std::make_shared<const std::string>("alpha beta\r\ngamma");
  PPLineStore lines;
  lines.reset(text, 4);
  const std::string_view doc = *text;
  lines.push(doc.substr(0, 5));
  lines.pushEmpty(2);
  // Offset 12 is past "alpha beta" (10 bytes) and its CRLF (2 bytes), so this view runs from
  // "gamma" to the end of the text.
  lines.push(doc.substr(12));
  EXPECT_EQ(lines, (std::vector<std::string>{"alpha", "", "", "gamma"}));
  EXPECT_EQ(lines[0].data(), text->data()) << "a view, not a copy";

  const PPLineStore copy = lines;
  // Taken before the reset below, because afterwards text is null and only the stores hold the
  // string.
  const char* seen = text->data();
  text.reset();
  lines.clear();
  EXPECT_EQ(copy[3], "gamma") << "the copy keeps the text";
  EXPECT_EQ(copy[0].data(), seen);
  EXPECT_TRUE(lines.empty());

  PPLineStore other;
  other.reset(std::make_shared<const std::string>("x"));
  const std::string elsewhere = "gamma";
  EXPECT_THROW(other.push(elsewhere), std::logic_error) << "a line must lie in the text";
}

TEST(LineStore, OwnLinesSortAndCompareByText) {
  PPLineStore lines = std::vector<std::string>{"b", "", "a", "B", "ab"};
  EXPECT_EQ(lines.texts(), (std::vector<std::string>{"b", "", "a", "B", "ab"}));
  // The comparison is by bytes: "B" (0x42) comes before "a" (0x61), and the empty line before
  // both.
  lines.stableSort([](std::string_view a, std::string_view b) { return a < b; });
  EXPECT_EQ(lines, (std::vector<std::string>{"", "B", "a", "ab", "b"}));
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines.back(), "b");
  std::size_t n = 0;
  for (std::string_view l : lines) n += l.size();
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(PPJoinLines(lines), "\r\nB\r\na\r\nab\r\nb");
}

TEST(LineStore, PaginatedLinesStayValidWhenTheRunsTextIsReplaced) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = 0;
  run.metrics.PPLinesPerPage = 3;
  run.PPDocText = std::string("one\r\n  two\r\n.Page\r\nthree");
  run.settings.PPLeftJustify = 1;
  PPPaginate(run);
  const PPLineStore kept = run.PPLines;
  EXPECT_EQ(kept, (std::vector<std::string>{"one", "two", "", "three"}));
  // "one" and its CRLF take 5 bytes and the two removed blanks 2, so the justified line starts at
  // offset 7 of the document.
  EXPECT_EQ(kept[1].data(), run.PPDocText.data() + 7) << "justified lines are views too";
  run.PPDocText = std::string("something else");
  PPPaginate(run);
  EXPECT_EQ(kept, (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_EQ(run.PPLines, (std::vector<std::string>{"something else"}));
}

}  // namespace
