// The program where there is no print server to ask: without the server's
// client library it says so once, naming the loader's reason, and goes on
// with the built-in printer where it can; a server that cannot be reached is
// named rather than a list of the built-in printer alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "cli/program_run.h"

namespace {

namespace fs = std::filesystem;
using cli_test::lineCount;
using cli_test::Result;
using cli_test::runIn;
using cli_test::Shell;
using cli_test::temp;

// A folder whose libcups.so.2 the loader finds first and cannot load.
fs::path brokenLibraryFolder() {
  const fs::path folder = temp("broken-cups");
  fs::create_directories(folder);
  std::ofstream(folder / "libcups.so.2", std::ios::binary | std::ios::trunc);
  return folder;
}

TEST(NoClientLibrary, SaidOnceWithTheLoadersReason) {
  const fs::path folder = brokenLibraryFolder();
  const fs::path jobs = temp("no-library-jobs");
  fs::create_directories(jobs);
  Shell shell;
  shell.env = "LD_LIBRARY_PATH='" + folder.string() + "' FOLIOSCOPE_PDF_DIR='" + jobs.string() +
              "' CUPS_SERVER=/nonexistent/cups.sock";
  const std::string said = "folioscope: printing to print queues needs libcups2: " +
                           (folder / "libcups.so.2").string() + ": file too short\n";
  struct Case {
    std::string args;
    int status;
    bool saysIt;
    bool writesOut;
  };
  const Case cases[] = {
      {"printers", 1, true, false},
      {"printers -P Capture", 1, true, false},
      {"print -P Capture -", 1, true, false},
      {"lines -", 0, true, true},
      {"lines -P Capture -", 1, true, false},
      {"printers -P 'PDF File'", 0, false, true},  // asks no queue
      {"print - -o '" + temp("no-library.pdf").string() + "'", 0, false, false},
      {"--version", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = runIn(shell, c.args, "a line\n");
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.saysIt)
      EXPECT_EQ(r.err, said);
    else
      EXPECT_EQ(r.err.find("libcups2"), std::string::npos) << r.err;
    EXPECT_EQ(!r.out.empty(), c.writesOut) << r.out;
  }

  // Two files printed on the built-in printer, as the default: the line comes
  // once, before the jobs' lines.
  const fs::path a = temp("no-library-a.txt"), b = temp("no-library-b.txt");
  std::ofstream(a) << "first\n";
  std::ofstream(b) << "second\n";
  const Result two = runIn(shell, "print '" + a.string() + "' '" + b.string() + "'");
  EXPECT_EQ(two.status, 0) << two.err;
  ASSERT_EQ(lineCount(two.err), 3u) << two.err;
  EXPECT_EQ(two.err.rfind(said, 0), 0u) << two.err;
  EXPECT_TRUE(std::regex_search(two.err, std::regex("no-library-b\\.txt: 1 page to PDF File")))
      << two.err;
}

TEST(UnreachableServer, PrintersSaySoInsteadOfListingTheBuiltInPrinterAlone) {
  Shell shell;
  shell.env = "CUPS_SERVER=/nonexistent/cups.sock";
  const Result r = runIn(shell, "printers");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_EQ(r.err.rfind("folioscope: cannot reach the print server at /nonexistent/cups.sock: ", 0),
            0u)
      << r.err;
  // Its paper sizes need no server.
  const Result papers = runIn(shell, "printers -P 'PDF File'");
  EXPECT_EQ(papers.status, 0) << papers.err;
  EXPECT_EQ(papers.out, "A4\nLetter\nLegal\nA3\nA5\n");
}

}  // namespace
