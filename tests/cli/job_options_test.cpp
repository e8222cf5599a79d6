// Job options on the command line: the counts and words it takes, and what
// the built-in printer makes of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "cli/program_run.h"
#include "cli/printed_pdf.h"
#include "cli/temp_files.h"
#include "support/made_locales.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

// Options are pasted into a shell command line, so the quotes in "-n ' 3'" keep the blank inside
// the value, while the quotes in the expected text belong to the message itself.
TEST(CommandLineJobOptions, BadValuesAreOneLineUsageErrors) {
  struct Case { const char* options; const char* says; };
  const Case cases[] = {
      {"-n 0", "-n needs a whole number from 1 to 999, not '0'"},
      {"--copies 1000", "--copies needs a whole number from 1 to 999, not '1000'"},
      {"--copies=2.5", "--copies needs a whole number from 1 to 999, not '2.5'"},
      {"-n +3", "-n needs a whole number from 1 to 999, not '+3'"},
      {"-n ' 3'", "-n needs a whole number from 1 to 999, not ' 3'"},
      {"-n", "-n needs a number of copies"},
      {"--sides both", "--sides needs one, long or short, not 'both'"},
      {"--sides=LONG", "--sides needs one, long or short, not 'LONG'"},
      {"--sides", "--sides needs one, long or short"},
      {"--pages-per-sheet 3", "--pages-per-sheet needs 1, 2 or 4, not '3'"},
      {"--pages-per-sheet 8", "--pages-per-sheet needs 1, 2 or 4, not '8'"},
      {"--pages-per-sheet=0", "--pages-per-sheet needs 1, 2 or 4, not '0'"},
      {"-2 -4", "pages per sheet given twice, with different counts"},
      {"-n 2 --copies 3", "copies given twice, with different counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path out = files.add("options.pdf");
    // The options go last, so a bare -n or --sides has nothing after it that could be taken as its
    // value.
    const Result r = run("print - -o '" + out.string() + "' " + c.options, "text\n");
    // Status 2 marks a command line that cannot be used; a run that fails later, for want of
    // memory or fonts, gives 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("folioscope: ") + c.says + "\n");
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(CommandLineJobOptions, OnlyPrintTakesThem) {
  // The empty string leaves options with no command at all, which must be refused too. The wording
  // is left open here, so the checks are the status and a single line of error.
  for (const char* command : {"lines -", "render - --page 1 -o x.png", "settings", "preview -", ""}) {
    SCOPED_TRACE(command);
    const Result r = run(std::string(command) + " -n 2", "text\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  }
}

TEST(CommandLineJobOptions, PdfFileWritesOneCopyAndSaysSo) {
  struct Case { const char* options; const char* leftOut; };
  // A null leftOut stands for options that ask for nothing beyond one copy, one-sided, so no line
  // about left-out options is expected.
  const Case cases[] = {
      {"-n 3", "copies=3"},
      {"--sides long", "sides=two-sided-long-edge"},
      {"--copies=2 --sides short", "copies=2, sides=two-sided-short-edge"},
      {"-n 1 --sides one --pages-per-sheet 1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path out = files.add("copies.pdf");
    const Result r = run("print - -o '" + out.string() + "' " + c.options, "one page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string done = "folioscope: 1 page to PDF File: " + out.string() + "\n";
    // The line about what was left out comes before the line that reports the finished file, and
    // the options in it are listed with copies first.
    if (c.leftOut)
      EXPECT_EQ(r.err, std::string("folioscope: PDF File writes one copy, one-sided: ") + c.leftOut +
                           " left out\n" + done);
    else
      EXPECT_EQ(r.err, done);
    EXPECT_EQ(pdfInfo(out.string(), "Pages"), "1");
  }
}

// A document of `pages` pages, page n holding the one word Pn.
std::string markedPages(int pages) {
  std::string text;
  // The break goes before each page but the first, so none trails the text: two pages give "P1",
  // ".Page", "P2" on three lines.
  for (int n = 1; n <= pages; ++n) text += (n > 1 ? ".Page\n" : "") + ("P" + std::to_string(n)) + "\n";
  return text;
}

// The centre is kept rather than a corner, so a word that starts close to the edge of its cell is
// still counted in that cell.
struct WordAt {
  double x, y;  // its centre, points from the top left
};

// Where each word of page `page` lies, as pdftotext finds it.
std::map<std::string, WordAt> wordsOn(const std::string& pdf, int page) {
  // First and last page are the same number, so the words of one sheet are never mixed with those
  // of another.
  const std::string html = runCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
  // Groups 1 to 4 are the box and group 5 the word. The numbers carry no sign, so a word whose box
  // starts left of or above the sheet does not match and counts as missing.
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::map<std::string, WordAt> at;
  // The iterator refers to both html and word, so both must be named objects that outlive the
  // loop.
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // emplace keeps the first of two equal words. A box from x 100 to 120 gives the centre 110.
    at.emplace(m[5].str(), WordAt{(std::stod(m[1]) + std::stod(m[3])) / 2,
                                  (std::stod(m[2]) + std::stod(m[4])) / 2});
  }
  return at;
}

TEST(CommandLineJobOptions, PdfFilePutsPagesOnSheetsInReadingOrder) {
  struct Case {
    const char* options;
    int pages;
    const char* sheets;
    const char* sheetSize;
    // Page by page from the first printed, its cell (column, row) of the
    // sheet's columns x rows.
    int columns, rows;
  };
  // The sheet count is the printed pages divided by the cells, rounded up: 5 pages two up need 3
  // sheets, and pages 2-4 need 2. Two up turns the sheet against the page, so -2 gives a wide
  // sheet with two columns and, with -r, a tall one with two rows; four up keeps the page's
  // direction.
  const Case cases[] = {
      {"-2", 5, "3", "792 x 612 pts (letter)", 2, 1},
      {"--pages-per-sheet 2 -r", 3, "2", "612 x 792 pts (letter)", 1, 2},
      {"-4", 5, "2", "612 x 792 pts (letter)", 2, 2},
      {"--pages-per-sheet=4 -M A4 -r", 4, "1", "841.89 x 595.276 pts (A4)", 2, 2},
      {"--pages-per-sheet 1", 3, "3", "612 x 792 pts (letter)", 1, 1},
      {"-2 --pages 2-4", 5, "2", "792 x 612 pts (letter)", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path out = files.add("sheets.pdf");
    Shell shell;
    // Rows without -M expect letter paper, and the default paper can follow the locale, so the
    // locale is fixed.
    shell.env = "LC_ALL=C";
    const Result r = runIn(shell, "print - -o '" + out.string() + "' " + c.options, markedPages(c.pages));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << "no line about pages per sheet left out: " << r.err;
    EXPECT_EQ(pdfInfo(out.string(), "Pages"), c.sheets);
    EXPECT_EQ(pdfInfo(out.string(), "Page size"), c.sheetSize);
    EXPECT_EQ(qpdfFindings(out.string()), "");
    const std::string size = c.sheetSize;
    // stod stops at the first character that is no part of a number: "792 x 612 pts (letter)"
    // gives 792, and the text after " x " gives 612.
    const double width = std::stod(size), height = std::stod(size.substr(size.find(" x ") + 3));
    const int perSheet = c.columns * c.rows;
    // The range is recognised by its literal text, so a row with another --pages range needs its
    // own first and last page here.
    const int first = std::string(c.options).find("--pages 2-4") != std::string::npos ? 2 : 1;
    const int last = first == 2 ? 4 : c.pages;
    for (int page = first; page <= last; ++page) {
      // Cells are counted from the first printed page, not from page 1. With "-2 --pages 2-4",
      // page 4 has index 2, which is sheet 2, cell 0.
      const int index = page - first, sheet = index / perSheet + 1, cell = index % perSheet;
      const std::string name = "P" + std::to_string(page);
      SCOPED_TRACE(name);
      const auto words = wordsOn(out.string(), sheet);
      // This has to stop the test, since words.at below throws for a missing name.
      ASSERT_EQ(words.count(name), 1u) << "on sheet " << sheet;
      const WordAt at = words.at(name);
      // Dividing by the cell's width and cutting the fraction gives the column: on a sheet 792
      // wide with two columns, x = 500 falls in column 1. Cells run left to right, then down, so
      // with four up cell 2 is column 0, row 1.
      EXPECT_EQ(static_cast<int>(at.x / (width / c.columns)), cell % c.columns);
      EXPECT_EQ(static_cast<int>(at.y / (height / c.rows)), cell / c.columns);
    }
  }
}

// The built-in printer's paper is the system's: PAPERSIZE, the user's
// papersize file, then the locale's.
TEST(CommandLineJobOptions, PdfFilePaperIsTheSystems) {
  TempFiles files;
  const fs::path config = files.add("config");
  fs::create_directories(config);
  std::ofstream(config / "papersize") << "legal\n";
  const PPTestLocales locales(files.add("locales").string(), {"de_DE", "en_US"});
  // LOCPATH must be set by now, because a std::string cannot be made from a null pointer; hence
  // the locales are built first.
  const std::string locpath = "LOCPATH='" + std::string(std::getenv("LOCPATH")) + "' ";
  struct Case { std::string env; const char* pageSize; };
  // Each row sets the sources so that the expected one decides: a4 wins over an American locale,
  // the file's legal (14 inches, 1008 points) over a German one. An empty PAPERSIZE counts as
  // none, and a config folder that does not exist leaves the locale to decide.
  const Case cases[] = {
      {"PAPERSIZE=a4 LC_ALL=en_US.UTF-8", "595.276 x 841.89 pts (A4)"},
      {"PAPERSIZE= XDG_CONFIG_HOME='" + config.string() + "' LC_ALL=de_DE.UTF-8",
       "612 x 1008 pts"},
      {"PAPERSIZE= XDG_CONFIG_HOME=/nonexistent LC_ALL=de_DE.UTF-8", "595.276 x 841.89 pts (A4)"},
      {"PAPERSIZE= XDG_CONFIG_HOME=/nonexistent LC_ALL=en_US.UTF-8", "612 x 792 pts (letter)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    const fs::path out = files.add("paper.pdf");
    Shell shell;
    shell.env = locpath + c.env;
    const Result r = runIn(shell, "print - -o '" + out.string() + "'", "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdfInfo(out.string(), "Page size"), c.pageSize);
  }
}

TEST(CommandLineJobOptions, HelpNamesThem) {
  const Result r = run("--help");
  ASSERT_EQ(r.status, 0);
  // Just the spelling of the options is looked for, so the text around them can change freely.
  for (const char* option : {"-n, --copies N", "--sides one|long|short", "-2, -4, --pages-per-sheet N"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
