/*
 * Checks a store that keeps the lines of a document as views into one shared text instead of as
 * copies. A store is given its text by reset, filled by push and pushEmpty, and then read by index
 * or in sequence; a line pushed must lie in that text. A store can also be made from separate
 * strings. The tests follow the lines through copies, moves, sorting and threads, then through
 * PPPaginate, which fills such a store from the document, and at last limit the memory held for
 * each line.
 */
#include "engine/line_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_state.h"
#include "engine/pagination.h"

namespace {

// The text is 17 bytes long: "alpha" is at 0 and "gamma" at 12, after the CR LF at 10 and 11. "
// beta" is never pushed, so lines need not adjoin each other.
TEST(LineStore, LinesAreViewsIntoTheTextTheyKeepAlive) {
  auto text = std::make_shared<const std::string>("alpha beta\r\ngamma");
  PPLineStore lines;
  lines.reset(text, 4);
  const std::string_view doc = *text;
  lines.push(doc.substr(0, 5));
  lines.pushEmpty(2);
  lines.push(doc.substr(12));
  EXPECT_EQ(lines, (std::vector<std::string>{"alpha", "", "", "gamma"}));
  EXPECT_EQ(lines[0].data(), text->data()) << "a view, not a copy";

  const PPLineStore copy = lines;
  // The address is noted while `text` can still be used. After the pointer is given up and `lines`
  // cleared, the copy has to hold the string by itself, at the same address.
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
  // Compares plain bytes: the empty line first, "B" (0x42) before "a" (0x61), and "a" before the
  // longer "ab".
  lines.stableSort([](std::string_view a, std::string_view b) { return a < b; });
  EXPECT_EQ(lines, (std::vector<std::string>{"", "B", "a", "ab", "b"}));
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines.back(), "b");
  std::size_t n = 0;
  for (std::string_view l : lines) n += l.size();
  EXPECT_EQ(n, 5u);
  // CR LF stands between lines only, so the empty first line shows as a leading pair and nothing
  // follows "b".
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
  // "one", its CR LF and two blanks take 7 bytes, so "two" starts at offset 7. This must be
  // checked before the text is replaced below; afterwards only `kept` refers to the old one.
  EXPECT_EQ(kept[1].data(), run.PPDocText.data() + 7) << "justified lines are views too";
  run.PPDocText = std::string("something else");
  PPPaginate(run);
  EXPECT_EQ(kept, (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_EQ(run.PPLines, (std::vector<std::string>{"something else"}));
}

// Lines pushed as views anywhere into the text (forwards, backwards, far,
// long, empty alone and in runs across the marks), read back in order, out
// of order, from copies and from threads.
TEST(LineStore, EveryKindOfLineReadsBackAsPushed) {
  // A fixed seed, so a line number in a failure message names the same line on the next run.
  std::mt19937 rng(7);
  std::string bytes(300000, ' ');
  for (char& c : bytes) c = static_cast<char>('a' + rng() % 26);
  auto text = std::make_shared<const std::string>(bytes);
  const std::string_view doc = *text;
  std::vector<std::string_view> expected;
  PPLineStore lines;
  lines.reset(text);
  std::size_t end = 0;
  for (int i = 0; i < 20000; ++i) {
    const unsigned kind = rng() % 8;
    if (kind == 0) {
      // One time in three a run of 0 to 199 empty lines, otherwise a single one. A run of 0 must
      // add nothing.
      const std::size_t run = rng() % 3 == 0 ? rng() % 200 : 1;
      lines.pushEmpty(run);
      expected.insert(expected.end(), run, std::string_view());
      continue;
    }
    if (kind == 1) {
      // A default view has a null address and lies in no text, yet push must take it as an empty
      // line.
      lines.push(std::string_view());
      expected.emplace_back();
      continue;
    }
    // Lengths at each code's reach; a few bytes on, or anywhere before or
    // after.
    const std::size_t lengths[] = {1, 31, 32, 2047, 2048, 1 + rng() % 100};
    const std::size_t length = lengths[rng() % 6];
    // Kinds 2 to 4 start 0 to 3 bytes after the previous line, as the lines of a document do; 5 to
    // 7 jump anywhere. A start too near the end of the text is drawn again below.
    std::size_t at = kind <= 4 ? end + rng() % 4 : rng() % (doc.size() - length);
    if (at + length > doc.size()) at = rng() % (doc.size() - length);
    expected.push_back(doc.substr(at, length));
    lines.push(expected.back());
    end = at + length;
  }
  ASSERT_EQ(lines.size(), expected.size());
  std::size_t i = 0;
  for (std::string_view line : lines) {
    ASSERT_EQ(line, expected[i]) << "line " << i;
    // Empty lines are compared by content only, as their address need not point into the text.
    if (!line.empty()) {
      EXPECT_EQ(line.data(), expected[i].data()) << "a view, line " << i;
    }
    ++i;
  }
  for (int k = 0; k < 5000; ++k) {
    const std::size_t at = rng() % expected.size();
    ASSERT_EQ(lines[at], expected[at]) << "line " << at << " out of order";
    // Read twice in a row, since reading a line must not change what the next read gives.
    ASSERT_EQ(lines[at], expected[at]) << "line " << at << " again";
  }
  const PPLineStore copy = lines;
  for (std::size_t at = expected.size(); at-- > 0;) ASSERT_EQ(copy[at], expected[at]) << at;
  EXPECT_TRUE(copy == lines);
  std::vector<std::thread> readers;
  std::vector<int> wrong(4, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t)
    readers.emplace_back([&, t] {
      // Each thread counts into its own element, so no lock is needed. With steps of 3, thread 3
      // reads the same lines as thread 0 from index 3 on, so some lines are read by two threads.
      for (std::size_t at = t; at < expected.size(); at += 3) wrong[t] += copy[at] != expected[at];
    });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0)) << "lines read on several threads at once";
  PPLineStore moved = std::move(lines);
  EXPECT_EQ(moved.size(), expected.size());
  EXPECT_EQ(moved[expected.size() - 1], expected.back());
  // A store moved from must be empty, which is more than the standard asks of a moved-from object.
  EXPECT_TRUE(lines.empty());
}

// A line a byte or less: text of empty and of short lines, paginated.
TEST(LineStore, EmptyAndShortLinesTakeAByteOrLess) {
  struct Case { std::string line; std::size_t lines; double bytesPerLine; };
  const Case cases[] = {
      {"\n", 1000001, 0.15},        // runs of 64 empty lines, a mark each 64
      {"\r\n", 1000001, 0.15},
      {"a\n", 1000001, 1.15},        // a byte each
      {"0123456789\r\n", 1000001, 1.15},
      {std::string(80, 'x') + "\n", 1000001, 2.15},
  };
  for (const Case& c : cases) {
    std::string text;
    // Starts at 1 because the empty text after the last line end counts as a line: 1000000 repeats
    // give 1000001 lines.
    for (std::size_t i = 1; i < c.lines; ++i) text += c.line;
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    run.settings.PPWordWrap = 0;
    run.metrics.PPLinesPerPage = 50;
    run.PPDocText = PPSharedText(std::move(text), PPLineEnds::kLineFeed);
    PPPaginate(run);
    ASSERT_EQ(run.PPLines.size(), c.lines) << c.line;
    EXPECT_LE(static_cast<double>(run.PPLines.bytesHeld()),
              c.bytesPerLine * static_cast<double>(c.lines))
        << c.line;
    // The line without its end. For "\n" the end is found at 0, which leaves an empty view.
    const std::string_view first(c.line.data(), c.line.find_first_of("\r\n"));
    EXPECT_EQ(run.PPLines[c.lines / 2], first);
    EXPECT_EQ(run.PPLines.back(), "");
  }
}

}  // namespace
