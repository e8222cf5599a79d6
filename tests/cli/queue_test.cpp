// The command line printing to a queue of the test print server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "cli/program_run.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using cli_test::lineCount;
using cli_test::Result;
using cli_test::run;

std::set<fs::path> capturedJobs() {
  std::set<fs::path> jobs;
  for (const auto& e : fs::directory_iterator(std::getenv("FOLIOSCOPE_CAPTURE_DIR")))
    if (e.path().extension() == ".pdf") jobs.insert(e.path());
  return jobs;
}

// The one job that arrives after `before` was taken, waiting up to 30 s.
fs::path nextJob(const std::set<fs::path>& before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& job : capturedJobs())
      if (!before.count(job)) return job;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

TEST(CommandLineQueue, PrintSaysWhichQueueAndJob) {
  ASSERT_TRUE(std::getenv("FOLIOSCOPE_CAPTURE_DIR"));
  // Named, and as the server's default: no note about a fallback.
  for (const char* printer : {" --printer Capture", ""}) {
    const std::set<fs::path> before = capturedJobs();
    Result r = run(std::string("print -") + printer, "to the queue\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    std::smatch said;
    ASSERT_TRUE(std::regex_match(r.err, said, std::regex("folioscope: 1 page to Capture(, job ([0-9]+))?\n")))
        << r.err;
    const fs::path job = nextJob(before);
    ASSERT_FALSE(job.empty()) << "the job reached the queue";
    EXPECT_EQ(pdfInfo(job.string(), "Pages"), "1");
    if (said[2].matched) {
      EXPECT_EQ(job.stem().string(), said[2].str()) << "the job id the server gave";
    }
  }
}

// A name that is no UTF-8, or holds a control character, is no name the
// server takes: those bytes become U+FFFD rather than the job "Untitled".
TEST(CommandLineQueue, AJobOfAnOddFileNameKeepsTheRestOfItsName) {
  struct Case { const char* name; const char* title; };
  const Case cases[] = {
      {"caf\xe9.txt", "caf\xef\xbf\xbd.txt"},
      {"two\nlines.txt", "two\xef\xbf\xbdlines.txt"},
      {"\xd0\x9f\xd0\xbb\xd0\xb0\xd0\xbd.txt", "\xd0\x9f\xd0\xbb\xd0\xb0\xd0\xbd.txt"},
  };
  const fs::path folder = cli_test::temp("odd-names");
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const fs::path file = folder / c.name;
    std::ofstream(file) << "a page\n";
    const std::set<fs::path> before = capturedJobs();
    const Result r = run("print -q -P Capture '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path job = nextJob(before);
    ASSERT_FALSE(job.empty()) << "the job reached the queue";
    fs::path titleFile = job;
    titleFile.replace_extension(".title");
    EXPECT_EQ(cli_test::slurp(titleFile), c.title);
  }
}

// As lp names them: the file's name without its folder, "(stdin)" for
// standard input; on the queue, as the job's name, and in the PDF's title,
// also for a PDF file of -o.
TEST(CommandLineQueue, JobsAreNamedAfterTheirFiles) {
  const fs::path file = cli_test::temp("notes of May.txt");
  std::ofstream(file) << "a page\n";
  ASSERT_NE(file.filename().string().find("notes of May.txt"), std::string::npos);
  struct Case { std::string args; std::string title; };
  const Case cases[] = {
      {"'" + file.string() + "'", file.filename().string()},
      {"-", "(stdin)"},
      {"/dev/stdin", "(stdin)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::set<fs::path> before = capturedJobs();
    const Result r = run("print -q -P Capture " + c.args, "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path job = nextJob(before);
    ASSERT_FALSE(job.empty()) << "the job reached the queue";
    fs::path titleFile = job;
    titleFile.replace_extension(".title");
    EXPECT_EQ(cli_test::slurp(titleFile), c.title) << "the job's name";
    EXPECT_EQ(pdfInfo(job.string(), "Title"), c.title);

    const fs::path pdf = cli_test::temp("named.pdf");
    const Result out = run("print -q " + c.args + " -o '" + pdf.string() + "'", "a page\n");
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(pdfInfo(pdf.string(), "Title"), c.title);
  }
}

}  // namespace
