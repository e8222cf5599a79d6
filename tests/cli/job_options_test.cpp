// Job options on the command line: the counts and words it takes, and what
// the built-in printer makes of them.
#include <gtest/gtest.h>

#include <string>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

int pdfFilesIn(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".pdf";
  return n;
}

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
    const Result r = run("print - -o '" + out.string() + "' " + c.options, "text\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("folioscope: ") + c.says + "\n");
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(CommandLineJobOptions, OnlyPrintTakesThem) {
  for (const char* command : {"lines -", "render - --page 1 -o x.png", "settings", "preview -", ""}) {
    SCOPED_TRACE(command);
    const Result r = run(std::string(command) + " -n 2", "text\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  }
}

TEST(CommandLineJobOptions, PdfFileWritesOneCopyAndSaysSo) {
  struct Case { const char* options; const char* leftOut; };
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
    if (c.leftOut)
      EXPECT_EQ(r.err, std::string("folioscope: PDF File writes one copy, one-sided: ") + c.leftOut +
                           " left out\n" + done);
    else
      EXPECT_EQ(r.err, done);
    EXPECT_EQ(pdfInfo(out.string(), "Pages"), "1");
  }
}

TEST(CommandLineJobOptions, PdfFileRefusesSeveralPagesPerSheet) {
  for (const char* options : {"-2", "-4", "--pages-per-sheet 2", "--pages-per-sheet=4 -n 2"}) {
    SCOPED_TRACE(options);
    TempFiles files;
    const fs::path out = files.add("up.pdf");
    for (const std::string& to : {"-o '" + out.string() + "'", std::string("--printer 'PDF File'")}) {
      const Result r = run("print - " + to + " " + options, "one page\n");
      EXPECT_EQ(r.status, 2);
      EXPECT_TRUE(r.err.rfind("folioscope: PDF File writes one page per sheet, not ", 0) == 0) << r.err;
      EXPECT_EQ(lineCount(r.err), 1u) << r.err;
      EXPECT_FALSE(fs::exists(out));
      EXPECT_EQ(pdfFilesIn(runFolder()), 0) << "the built-in printer's folder";
    }
  }
}

TEST(CommandLineJobOptions, PdfFilePaperFollowsTheLocale) {
  struct Case { const char* locale; const char* pageSize; };
  for (const Case& c : {Case{"de_DE.UTF-8", "595.276 x 841.89 pts (A4)"},
                        Case{"C", "612 x 792 pts (letter)"}}) {
    SCOPED_TRACE(c.locale);
    TempFiles files;
    const fs::path out = files.add("paper.pdf");
    Shell shell;
    shell.env = std::string("LC_ALL=") + c.locale;
    const Result r = runIn(shell, "print - -o '" + out.string() + "'", "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdfInfo(out.string(), "Page size"), c.pageSize);
  }
}

TEST(CommandLineJobOptions, HelpNamesThem) {
  const Result r = run("--help");
  ASSERT_EQ(r.status, 0);
  for (const char* option : {"-n, --copies N", "--sides one|long|short", "-2, -4, --pages-per-sheet N"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
