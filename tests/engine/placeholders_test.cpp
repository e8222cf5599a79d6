/*
 * Checks how a header or footer title becomes the text shown on a page. A fixed clock time, a page
 * number, a page count and a file path go into one context, so each expansion has an exact
 * expected result. The real clock is used only to check the shape of its texts.
 */
#include "engine/placeholders.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// std::tm counts years from 1900 and months from 0, so these fields must appear as 12-05-2026.
PPTitleContext context(int page, int pages, const char* file) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;  // December
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 3;
  t.tm_sec = 9;
  return PPTitleContext{PPClockTextsFor(t), page, pages, file};
}

TEST(Placeholders, KeywordsExpandOnlyAsTheWholeTitle) {
  struct Case { const char* title; int page; int pages; const char* file; const char* out; };
  // Case and surrounding blanks count, so a near match is left as it stands. The file name is what
  // follows the last slash: a path ending in one gives an empty name, while "<No FileName>" is
  // kept for an empty path.
  const Case cases[] = {
      {"<d>", 1, 1, "", "12-05-2026"},
      {"<t>", 1, 1, "", "07:03:09"},
      {"<dt>", 1, 1, "", "12-05-2026  07:03:09"},
      {"<page>", 12, 20, "", "Page 12"},
      {"<pagen>", 3, 10, "", "Page 3 of 10"},
      {"<filename>", 1, 1, "/home/u/notes/report.txt", "report.txt"},
      {"<filename>", 1, 1, "report.txt", "report.txt"},
      {"<filename>", 1, 1, "C:report.txt", "C:report.txt"},
      {"<filename>", 1, 1, "/home/u/dir/", ""},
      {"<filepath>", 1, 1, "/home/u/notes/report.txt", "/home/u/notes/report.txt"},
      {"<filename>", 1, 1, "", "<No FileName>"},
      {"<filepath>", 1, 1, "", "<No FileName>"},
      {" <page>", 2, 2, "", " <page>"},
      {"<page> ", 2, 2, "", "<page> "},
      {"<PAGE>", 2, 2, "", "<PAGE>"},
      {"see <page>", 2, 2, "", "see <page>"},
      {"", 2, 2, "", ""},
      {"Quarterly report", 2, 2, "", "Quarterly report"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PPExpandTitle(std::string_view(c.title), context(c.page, c.pages, c.file)), c.out)
        << c.title;
  // The 10-character date, two blanks and the 8-character time.
  EXPECT_EQ(PPExpandTitle("<dt>", context(1, 1, "")).size(), 20u);
}

TEST(Placeholders, TitleFieldsAreReadWithinTheirWidth) {
  PPSettings s = PPDefaultSettings({});
  // Overwrites the whole field including its terminator. Reading must stop at 260 bytes and not
  // run on into the next title, which still holds its default.
  std::memset(s.PPHeaderTitles[0], 'x', 260);
  EXPECT_EQ(PPExpandTitle(s.PPHeaderTitles[0], context(1, 1, "")), std::string(260, 'x'));
  EXPECT_EQ(PPExpandTitle(s.PPHeaderTitles[1], context(3, 10, "")), "Page 3 of 10");
}

TEST(Placeholders, ClockTextsHaveFixedWidths) {
  PPClockTexts now = PPClockTextsNow();
  EXPECT_EQ(now.PPDateText.size(), 10u);
  EXPECT_EQ(now.PPTimeText.size(), 8u);
  EXPECT_EQ(now.PPDateText[2], '-');
  EXPECT_EQ(now.PPTimeText[5], ':');
}

}  // namespace
