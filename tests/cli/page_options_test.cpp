// The options that stand for fields of the settings, paper and page ranges,
// run as a user would: the fields they set, the pages they print.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "cli/printed_pdf.h"
#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

// Used both to write the document and to spell the expected lines, so the two cannot drift apart.
std::string marker(int page) { return "Marker " + std::to_string(page); }

// A document of `pages` pages, page n holding the one line "Marker n".
std::string markedPages(int pages) {
  std::string text;
  // The break goes before each page but the first, so n = 2 adds ".Page", then "Marker 2", and
  // five pages hold four breaks.
  for (int n = 1; n <= pages; ++n) text += (n > 1 ? ".Page\n" : "") + marker(n) + "\n";
  return text;
}

// Many lines, some far longer than a line of the page.
std::string longDocument() {
  std::string text;
  for (int n = 1; n <= 150; ++n) {
    text += "Line " + std::to_string(n);
    for (int w = 0; w < (n % 3 == 0 ? 40 : 3); ++w) text += " word";
    text += "\n";
  }
  return text;
}

TEST(PageOptions, StandForTheFieldsTheySet) {
  struct Case { const char* options; std::vector<const char*> lines; };
  // Options act in the order given, so of --portrait and --set PPOrientation the later one wins,
  // and a second --header turns the header back on after PPShowHeader=0. A font is split from its
  // size at the last @, so a@b@9 is the font a@b at 9. Four margins go top, right, bottom, left.
  // The footer's backslashes reach the program single and are printed doubled.
  const Case cases[] = {
      {"-r", {"PPOrientation=0"}},
      {"--landscape", {"PPOrientation=0"}},
      {"-r -R", {"PPOrientation=1"}},
      {"--set PPOrientation=0 --portrait", {"PPOrientation=1"}},
      {"--portrait --set PPOrientation=0", {"PPOrientation=0"}},
      {"-f Courier@12.5", {"PPBodyFontName=Courier", "PPBodyFontSize=12.5"}},
      {"--font 'DejaVu Sans Mono'", {"PPBodyFontName=DejaVu Sans Mono", "PPBodyFontSize=10"}},
      {"--font=a@b@9", {"PPBodyFontName=a@b", "PPBodyFontSize=9"}},
      {"-fCourier@8", {"PPBodyFontName=Courier", "PPBodyFontSize=8"}},
      {"--font-size 7.25", {"PPBodyFontSize=7.25"}},
      {"--header 'Report <x>' --set PPShowHeader=0 --header '<pagen>'",
       {"PPShowHeader=1", "PPHeaderTitles[1]=<pagen>"}},
      {"--footer 'C:\\dir\\n'", {"PPShowFooter=1", "PPFooterTitles[1]=C:\\\\dir\\\\n"}},
      {"-B", {"PPShowHeader=0", "PPShowFooter=1"}},
      {"--no-header --no-footer", {"PPShowHeader=0", "PPShowFooter=0"}},
      {"-C", {"PPLineNumbers=1"}},
      {"--line-numbers --no-line-numbers", {"PPLineNumbers=0"}},
      {"--no-wrap", {"PPWordWrap=0"}},
      {"--no-wrap --wrap", {"PPWordWrap=1"}},
      {"--margins 0.5,1,1.5,2",
       {"PPMarginTop=0.5", "PPMarginRight=1", "PPMarginBottom=1.5", "PPMarginLeft=2"}},
      {"--margins=.25",
       {"PPMarginTop=0.25", "PPMarginRight=0.25", "PPMarginBottom=0.25", "PPMarginLeft=0.25"}},
      {"--margins 0,0,0,0", {"PPMarginTop=0", "PPMarginLeft=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = run(std::string("settings --defaults ") + c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    // The newlines on both sides make each expectation match a whole line: PPMarginTop=0 is not
    // satisfied by PPMarginTop=0.5. The one put before the output lets its first line match too.
    for (const char* line : c.lines)
      EXPECT_NE(("\n" + r.out).find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }
}

TEST(PageOptions, BadValuesAreOneLineUsageErrors) {
  struct Case { const char* options; const char* says; };
  // The message names the option as it was typed, -f or --font. The limits are tried from both
  // sides: 0 and 1000 for a size, -1 and 101 for a margin. A value such as -3 is still taken as
  // the option's value, and 1e2 is refused although it would read as 100.
  const Case cases[] = {
      {"-f", "-f needs NAME@SIZE"},
      {"-f @12", "-f needs NAME or NAME@SIZE, not '@12'"},
      {"--font Courier@0", "--font needs a size in points above 0 and up to 999 after @, not '0'"},
      {"--font Courier@", "after @, not ''"},
      {"--font-size -3", "--font-size needs a size in points above 0 and up to 999, not '-3'"},
      {"--font-size 1000", "not '1000'"},
      {"--font-size 1e2", "not '1e2'"},
      {"--margins 1,2,3", "--margins needs T,R,B,L (or one length for all) in inches from 0 to 100, not '1,2,3'"},
      {"--margins 1,,2,3", "not '1,,2,3'"},
      {"--margins 1,2,3,4,", "not '1,2,3,4,'"},
      {"--margins -1", "not '-1'"},
      {"--margins 101", "not '101'"},
      {"--landscape=yes", "--landscape takes no value"},
      {"--header", "--header needs TEXT"},
      {"--pages 0", "--pages needs FIRST-LAST, FIRST-, -LAST or one page"},
      {"--pages 5-2", "not '5-2'"},
      {"--pages -", "not '-'"},
      {"--pages 2-x", "not '2-x'"},
      {"--pages 1-2-3", "not '1-2-3'"},
      {"-M", "-M needs a paper name"},
      {"--paper=", "--paper needs a paper name"},
      {"-M A4 --paper Letter", "paper given twice, with different names"},
      {"-P", "-P needs a printer name"},
      {"-P 'PDF File' -d Other", "printer given twice, with different names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path out = files.add("bad.pdf");
    // The options must come last: -f, --header, -M and -P are tested with nothing after them, and
    // anything that followed could be taken as their value. The shell splits this text, which is
    // why names with spaces carry their own quotes.
    const Result r = run("print - -o '" + out.string() + "' " + c.options, "text\n");
    // Status 2 marks a command line that is wrong in itself; a paper the printer lacks or a page
    // past the end gives 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(PageOptions, CommandsTakeOnlyTheirs) {
  struct Case { const char* args; const char* says; };
  // Here a refused option is named by its long form even when typed short: -M is reported as
  // --paper and -P as --printer.
  const Case cases[] = {
      {"settings --pages 2", "settings takes no --pages"},
      {"lines - --pages 2", "lines takes no --pages"},
      {"settings -M A4", "settings takes no --paper"},
      {"settings -P 'PDF File'", "settings takes no --printer"},
      {"printers -r", "printers takes no settings options"},
      {"printers x", "unexpected argument: x"},
      {"-r", "options need a command"},
      {"--", "options need a command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = run(c.args, "text\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  }
}

TEST(PageOptions, PaperAndOrientationOfThePdf) {
  struct Case { const char* options; const char* pageSize; };
  // Sizes are in points, 72 to the inch: Letter is 8.5 x 72 = 612 wide, A4 is 210 / 25.4 x 72 =
  // 595.276. Landscape swaps the two numbers. Paper names match in either case, and -M takes its
  // name attached or apart.
  const Case cases[] = {
      {"", "612 x 792 pts"},
      {"-r", "792 x 612 pts"},
      {"--landscape --portrait", "612 x 792 pts"},
      {"-M A4", "595.276 x 841.89 pts"},
      {"--paper=a4 -r", "841.89 x 595.276 pts"},
      {"-MLegal", "612 x 1008 pts"},
      {"--paper A3", "841.89 x 1190.55 pts"},
      {"-M a5 --landscape", "595.276 x 419.528 pts"},
      {"-M Letter -P 'PDF File'", "612 x 792 pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path out = files.add("paper.pdf");
    Shell shell;
    shell.env = "LC_ALL=C";  // Letter unless chosen
    const Result r = runIn(shell, "print - -q -o '" + out.string() + "' " + c.options, "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // With -q a successful print says nothing; without it the page count would be reported here.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(pdfInfo(out.string(), "Pages"), "1");
    const std::string size = pdfInfo(out.string(), "Page size");
    // Drops whatever follows the unit, such as a paper name: in "612 x 792 pts (letter)" the unit
    // is found at 9, so 13 characters are kept.
    EXPECT_EQ(size.substr(0, size.find(" pts") + 4), c.pageSize);
  }
}

TEST(PageOptions, RenderShowsThePaperAndOrientationChosen) {
  struct Case { const char* options; double width, height; };  // inches
  // The metric papers are millimetres over 25.4: A4 is 210 / 25.4 = 8.2677 wide, and A3 on its
  // side is 420 / 25.4 = 16.5354.
  const Case cases[] = {
      {"", 8.5, 11}, {"-M A4", 8.2677, 11.6929}, {"-M a3 -r", 16.5354, 11.6929},
      {"--paper Legal --landscape", 14, 8.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempFiles files;
    const fs::path png = files.add("paper.png");
    Shell shell;
    shell.env = "LC_ALL=C";
    // At 100 % on a view of 96 pixels an inch.
    const Result r = runIn(shell, "render - --page 1 --set PPZoom=7 -o '" + png.string() + "' " + c.options,
                           "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage page(QString::fromStdString(png.string()));
    // A4 comes to 793.7 pixels across, so one pixel of tolerance accepts rounding either way. An
    // image that failed to load has width 0 and fails here.
    EXPECT_NEAR(page.width(), c.width * 96, 1);
    EXPECT_NEAR(page.height(), c.height * 96, 1);
  }
}

TEST(PageOptions, APaperThePrinterLacksFails) {
  for (const char* command : {"print - -o '%s'", "lines -", "render - --page 1 -o '%s.png'"}) {
    SCOPED_TRACE(command);
    TempFiles files;
    const fs::path out = files.add("lacks.pdf");
    std::string args = command;
    // Only the commands that write a file hold a %s; "lines -" goes through unchanged.
    if (const auto at = args.find("%s"); at != std::string::npos) args.replace(at, 2, out.string());
    const Result r = run(args + " -M Tabloid", "a page\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "folioscope: PDF File has no paper Tabloid (it has A4, Letter, Legal, A3, A5)\n");
    // For the lines command this shows that the paper is refused before any line is written.
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(PageOptions, PagesPrintsThatRange) {
  struct Case { const char* range; std::vector<int> pages; };
  // An open end runs to the first or last page, and a last page beyond the document is cut back to
  // it: 3-99 of five pages prints 3 to 5. Only a first page beyond the end is an error, as
  // PagesPastTheEndFail checks.
  const Case cases[] = {
      {"2-4", {2, 3, 4}}, {"3", {3}}, {"4-", {4, 5}}, {"-2", {1, 2}},
      {"3-99", {3, 4, 5}}, {"5-5", {5}}, {"1-", {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    TempFiles files;
    const fs::path out = files.add("range.pdf");
    const Result r = run("print - -o '" + out.string() + "' --pages " + c.range, markedPages(5));
    ASSERT_EQ(r.status, 0) << r.err;
    // The count is of the pages printed, not of the document's five: 3-99 reports "3 pages", 3
    // reports "1 page".
    EXPECT_EQ(r.err, "folioscope: " + std::to_string(c.pages.size()) +
                         (c.pages.size() == 1 ? " page" : " pages") + " to PDF File: " +
                         out.string() + "\n");
    ASSERT_EQ(pdfInfo(out.string(), "Pages"), std::to_string(c.pages.size()));
    // The PDF numbers its own pages from 1, so for 3-99 its page 1 must hold Marker 3. Comparing
    // the whole list also shows that no other marker landed on that page.
    for (std::size_t i = 0; i < c.pages.size(); ++i)
      EXPECT_EQ(bodyLines(out.string(), static_cast<int>(i + 1), "Marker"),
                std::vector<std::string>{marker(c.pages[i])});
  }
  // The record's quiet range is not a range to print: every page prints.
  TempFiles files;
  const fs::path out = files.add("record.pdf");
  // The quiet range starts at 500, far past the eight pages, so taking it for a print range could
  // not give all eight.
  const Result r = run("print - -o '" + out.string() +
                           "' --set PPQuietMode=2 --set PPQuietFrom=500 --set PPQuietTo=501",
                       markedPages(8));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pdfInfo(out.string(), "Pages"), "8");
  EXPECT_EQ(bodyLines(out.string(), 1, "Marker"), std::vector<std::string>{marker(1)});
  EXPECT_EQ(bodyLines(out.string(), 8, "Marker"), std::vector<std::string>{marker(8)});
}

TEST(PageOptions, PagesPastTheEndFail) {
  TempFiles files;
  const fs::path out = files.add("past.pdf");
  const Result r = run("print - -o '" + out.string() + "' --pages 6-9", markedPages(5));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "folioscope: page 6 is beyond the last page, 5\n");
  EXPECT_FALSE(fs::exists(out));
}

// What a layout option changes on the printed pages, against the same
// document printed without it.
TEST(PageOptions, LayoutOptionsChangeThePrintedPages) {
  struct Printed {
    std::string pdf, text;
    int pages;
    std::size_t firstPageLines;  // of the document's
  };
  TempFiles files;
  int printed = 0;
  const auto print = [&](const std::string& options, const std::string& document) {
    // A new number for each print keeps the plain PDF from being overwritten by the later ones.
    const fs::path out = files.add("layout-" + std::to_string(++printed) + ".pdf");
    const Result r = run("print - -q -o '" + out.string() + "' " + options, document);
    // An ASSERT here would not compile, since it returns without a value and this lambda returns a
    // Printed.
    EXPECT_EQ(r.status, 0) << options << ": " << r.err;
    const std::string pages = pdfInfo(out.string(), "Pages");
    // An empty page count becomes 0, because std::stoi throws on an empty string. The first page's
    // lines are counted by their "Line" prefix, so the wrapped rest of a long line, which starts
    // with "word", is not counted.
    return Printed{out.string(), pdfText(out.string()), pages.empty() ? 0 : std::stoi(pages),
                   bodyLines(out.string(), 1, "Line").size()};
  };
  const std::string doc = longDocument();
  const Printed plain = print("", doc);
  // The cases that expect fewer pages than the plain print need more than one to start from.
  ASSERT_GT(plain.pages, 1);
  const auto has = [](const Printed& p, const std::string& text) {
    return p.text.find(text) != std::string::npos;
  };
  // Without this the checks that "Page 1 of " is gone would pass even if it had never been
  // printed.
  ASSERT_TRUE(has(plain, "Page 1 of "));

  struct Case {
    const char* options;
    std::function<void(const Printed&)> check;
  };
  const Case cases[] = {
      {"-C", [&](const Printed& p) {
         EXPECT_TRUE(has(p, "0001 Line 1 word")) << p.text;
         EXPECT_FALSE(has(plain, "0001"));
       }},
      {"--header 'Chapter One'", [&](const Printed& p) {
         EXPECT_TRUE(has(p, "Chapter One"));
         EXPECT_FALSE(has(p, "Page 1 of "));
       }},
      {"--header '<page>' --footer 'The End'", [&](const Printed& p) {
         EXPECT_TRUE(has(p, "The End"));
         EXPECT_EQ(p.pages, plain.pages);
       }},
      {"-B", [&](const Printed& p) {
         EXPECT_FALSE(has(p, "Page 1 of "));
         // The document comes from standard input, so the footer, which -B keeps, shows this in
         // place of a file name.
         EXPECT_TRUE(has(p, "<No FileName>"));
         EXPECT_GT(p.firstPageLines, plain.firstPageLines) << "the body takes the header's room";
       }},
      {"-B --no-footer", [&](const Printed& p) {
         EXPECT_FALSE(has(p, "Page 1"));
         EXPECT_FALSE(has(p, "<No FileName>"));
       }},
      {"--no-wrap", [&](const Printed& p) { EXPECT_LT(p.pages, plain.pages); }},
      {"--font-size 20", [&](const Printed& p) {
         EXPECT_GT(p.pages, plain.pages);
         EXPECT_LT(p.firstPageLines, plain.firstPageLines);
       }},
      {"-f 'DejaVu Sans Mono@10'", [&](const Printed& p) {
         // The font's name inside the PDF has no spaces, unlike the name given to the option.
         EXPECT_NE(runCommand("pdffonts '" + p.pdf + "'").find("DejaVuSansMono"), std::string::npos);
       }},
      {"--margins 3,1,3,1", [&](const Printed& p) {
         // Three inches at top and bottom shorten the body, so fewer lines fit on the first page.
         EXPECT_GT(p.pages, plain.pages);
         EXPECT_LT(p.firstPageLines, plain.firstPageLines);
       }},
      {"--margins 0.5", [&](const Printed& p) {
         EXPECT_LT(p.pages, plain.pages);
         EXPECT_GT(p.firstPageLines, plain.firstPageLines);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    c.check(print(c.options, doc));
  }
}

TEST(PageOptions, LinesFollowTheLayoutOptions) {
  const std::string doc = longDocument();
  const Result wrapped = run("lines", doc);
  const Result cut = run("lines --no-wrap", doc);
  // The margins widened here are the right and left ones, which shorten the rows and break the
  // long lines more often.
  const Result narrow = run("lines --margins 1,3,1,3", doc);
  ASSERT_EQ(wrapped.status, 0) << wrapped.err;
  EXPECT_EQ(lineCount(cut.out), 150u) << "one line a source line, and the empty one after the last";
  EXPECT_GT(lineCount(wrapped.out), lineCount(cut.out));
  EXPECT_GT(lineCount(narrow.out), lineCount(wrapped.out));
}

}  // namespace
