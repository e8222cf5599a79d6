// Job options from the command line on the test print server: they reach
// the job's attributes; a queue that refuses jobs gives the server's reason.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cli/captured_jobs.h"
#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

// The job id the program's line names, or 0.
int jobIdOf(const Result& r) {
  // The pattern must match the whole error output, so a second line, an extra note or a page count
  // other than 1 gives 0 just as a missing id does.
  std::smatch said;
  if (!std::regex_match(r.err, said, std::regex("folioscope: 1 page to Capture, job ([0-9]+)\n")))
    return 0;
  return std::stoi(said[1]);
}

// Each row is printed as its own job, then looked up on the server by the id in the program's
// message. The values compared are therefore what the server holds, not what the command line
// parsed.
TEST(QueueJobOptions, ReachTheJob) {
  ASSERT_TRUE(std::getenv("FOLIOSCOPE_CAPTURE_DIR"));
  struct Case { const char* options; JobAttributes expected; };
  // A row lists only the attributes it compares; others the server reports are not looked at.
  // Short, long and joined spellings are mixed, and the last row shows that three options in one
  // command do not displace each other.
  const Case cases[] = {
      {"-n 2", {{"copies", "2"}}},
      {"--copies=999", {{"copies", "999"}}},
      {"--sides long", {{"sides", "two-sided-long-edge"}}},
      {"--sides short", {{"sides", "two-sided-short-edge"}}},
      {"--sides one", {{"sides", "one-sided"}}},
      {"--pages-per-sheet 2", {{"number-up", "2"}}},
      {"-4", {{"number-up", "4"}}},
      {"--copies 2 --sides=long -2",
       {{"copies", "2"}, {"sides", "two-sided-long-edge"}, {"number-up", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = run(std::string("print - --printer Capture ") + c.options, "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const int id = jobIdOf(r);
    // Id 0 means the message did not match; stopping here keeps the lookups below from asking for
    // a job that does not exist.
    ASSERT_GT(id, 0) << "one line, naming the job: " << r.err;
    const JobAttributes got = jobAttributes(id);
    // An attribute the server does not report compares as "(none)", so the failure names it; a
    // bare at() would throw and end the test.
    for (const auto& [name, value] : c.expected)
      EXPECT_EQ(got.count(name) ? got.at(name) : "(none)", value) << name;
    const fs::path kept = capturedJob(id);
    EXPECT_FALSE(kept.empty()) << "the job reached the queue";
    // With an error code, remove reports a failure there and does not throw, so failed tidying
    // cannot fail the test.
    std::error_code ignored;
    fs::remove(kept, ignored);
  }
}

TEST(QueueJobOptions, ARefusedJobFailsWithTheServersReason) {
  // The second set begins with a blank because it is joined straight onto the queue's name.
  for (const char* options : {"", " -n 2 --sides long -2"}) {
    SCOPED_TRACE(options);
    const Result r = run(std::string("print - --printer Rejecting") + options, "a page\n");
    EXPECT_EQ(r.status, 1);
    // A dot in this pattern does not match a line break, so the server's reason has to stay on the
    // same line as the queue's name.
    EXPECT_TRUE(std::regex_match(r.err, std::regex("folioscope: the job to Rejecting failed: .*"
                                                   "not accepting jobs.*\n")))
        << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  }
}

}  // namespace

namespace {

// The job ids the program's lines name, in order.
std::vector<int> jobIdsOf(const std::string& err) {
  // Searches within the text where jobIdOf matches all of it, so file names, page counts and error
  // lines may surround the ids. "2 pages to Capture, job 7" gives 7; text with no such line gives
  // an empty list.
  std::vector<int> ids;
  const std::regex line("to Capture, job ([0-9]+)\n");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it)
    ids.push_back(std::stoi((*it)[1]));
  return ids;
}

TEST(QueueJobOptions, PrinterPaperAndPagesReachTheJob) {
  ASSERT_TRUE(std::getenv("FOLIOSCOPE_CAPTURE_DIR"));
  // Each .Page line starts a new page, so this text makes five pages and a page range shows in the
  // document's page count.
  const std::string fivePages = "one\n.Page\ntwo\n.Page\nthree\n.Page\nfour\n.Page\nfive\n";
  struct Case {
    const char* options;
    JobAttributes expected;
    const char* pages;
    const char* pageSize;
  };
  // The expected page counts follow from the ranges: 2-3 keeps two of the five pages, and 4- keeps
  // pages 4 and 5. In the last row number-up is 4, yet the document still has 2 pages. Letter is
  // 8.5 by 11 inches at 72 points each, 612 x 792, and -r swaps the sides.
  const Case cases[] = {
      {"-P Capture", {}, "5", "612 x 792 pts"},
      {"-dCapture -n2", {{"copies", "2"}}, "5", "612 x 792 pts"},
      {"-PCapture --pages 2-3", {}, "2", "612 x 792 pts"},
      {"--printer=Capture -M letter -r", {{"media", "na_letter_8.5x11in"}}, "5", "792 x 612 pts"},
      {"-d Capture --pages 4- --sides long -4",
       {{"sides", "two-sided-long-edge"}, {"number-up", "4"}}, "2", "612 x 792 pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = run(std::string("print - ") + c.options, fivePages);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<int> ids = jobIdsOf(r.err);
    // Exactly one id is required before ids[0] is used; an empty list would make that access
    // undefined.
    ASSERT_EQ(ids.size(), 1u) << r.err;
    // The attributes are named here, media among them, because the -M row compares the paper.
    const JobAttributes got = ::jobAttributes(ids[0], {"copies", "number-up", "sides", "media"});
    for (const auto& [name, value] : c.expected)
      EXPECT_EQ(got.count(name) ? got.at(name) : "(none)", value) << name;
    const fs::path kept = capturedJob(ids[0]);
    ASSERT_FALSE(kept.empty()) << "the job reached the queue";
    // The queue lays out pages per sheet itself: the document has them all.
    EXPECT_EQ(pdfInfo(kept.string(), "Pages"), c.pages);
    const std::string size = pdfInfo(kept.string(), "Page size");
    // Keeps the text up to and including " pts", dropping a paper name that may follow: "612 x 792
    // pts (letter)" becomes "612 x 792 pts".
    EXPECT_EQ(size.substr(0, size.find(" pts") + 4), c.pageSize);
    std::error_code ignored;
    fs::remove(kept, ignored);
  }
}

// The error output is compared whole, so a line announcing a job would fail the test as surely as
// a wrong message.
TEST(QueueJobOptions, APaperTheQueueLacksFailsBeforeAnyJob) {
  for (const char* printer : {"-P Capture", ""}) {  // Capture is the default
    SCOPED_TRACE(printer);
    const Result r = run(std::string("print - -M A4 ") + printer, "a page\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "folioscope: Capture has no paper A4 (it has Letter)\n");
  }
  // Into a PDF file the paper is the built-in printer's.
  TempFiles files;
  const fs::path out = files.add("a4.pdf");
  const Result r = run("print - -q -M A4 -o '" + out.string() + "'", "a page\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string size = pdfInfo(out.string(), "Page size");
  // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.276 by 841.89 points.
  EXPECT_EQ(size.substr(0, size.find(" pts") + 4), "595.276 x 841.89 pts");
}

// An unreadable file stands between two good ones: it must cost the run its zero status without
// stopping the file after it.
TEST(QueueJobOptions, SeveralFilesAreJobsOfTheirOwnInOrder) {
  TempFiles files;
  const fs::path first = files.add("first.txt"), second = files.add("second.txt");
  std::ofstream(first) << "the first file\n";
  std::ofstream(second) << "the second file\n.Page\nits second page\n";
  // This path is only named, not created, so reading it has to fail.
  const std::string missing = (runFolder() / "missing.txt").string();
  const Result r = run("print '" + first.string() + "' '" + missing + "' '" + second.string() +
                       "' -P Capture");
  EXPECT_EQ(r.status, 1) << "one file could not be read";
  const std::vector<int> ids = jobIdsOf(r.err);
  // The unreadable file leaves no id, so three names give two jobs.
  ASSERT_EQ(ids.size(), 2u) << r.err;
  EXPECT_LT(ids[0], ids[1]);
  // One pattern covers all three lines, which fixes their order: the error has to stand where its
  // file stood on the command line.
  EXPECT_TRUE(std::regex_match(
      r.err, std::regex("folioscope: " + first.string() + ": 1 page to Capture, job [0-9]+\n"
                        "folioscope: cannot read " + missing + ": .*\n"
                        "folioscope: " + second.string() + ": 2 pages to Capture, job [0-9]+\n")))
      << r.err;
  // The second text is on the second page of its file, so finding it also shows that the job was
  // not cut after page one.
  const char* const texts[] = {"the first file", "its second page"};
  for (std::size_t i = 0; i < 2; ++i) {
    const fs::path kept = capturedJob(ids[i]);
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(pdfText(kept.string()).find(texts[i]), std::string::npos) << texts[i];
    std::error_code ignored;
    fs::remove(kept, ignored);
  }
}

}  // namespace
