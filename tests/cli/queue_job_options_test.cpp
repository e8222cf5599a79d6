// Job options from the command line on the test print server: they reach
// the job's attributes; a queue that refuses jobs gives the server's reason.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli/captured_jobs.h"
#include "cli/program_run.h"

namespace {

using namespace cli_test;

// The job id the program's line names, or 0.
int jobIdOf(const Result& r) {
  std::smatch said;
  if (!std::regex_match(r.err, said, std::regex("folioscope: 1 page to Capture, job ([0-9]+)\n")))
    return 0;
  return std::stoi(said[1]);
}

TEST(QueueJobOptions, ReachTheJob) {
  ASSERT_TRUE(std::getenv("FOLIOSCOPE_CAPTURE_DIR"));
  struct Case { const char* options; JobAttributes expected; };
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
    ASSERT_GT(id, 0) << "one line, naming the job: " << r.err;
    const JobAttributes got = jobAttributes(id);
    for (const auto& [name, value] : c.expected)
      EXPECT_EQ(got.count(name) ? got.at(name) : "(none)", value) << name;
    const fs::path kept = capturedJob(id);
    EXPECT_FALSE(kept.empty()) << "the job reached the queue";
    std::error_code ignored;
    fs::remove(kept, ignored);
  }
}

TEST(QueueJobOptions, ARefusedJobFailsWithTheServersReason) {
  for (const char* options : {"", " -n 2 --sides long -2"}) {
    SCOPED_TRACE(options);
    const Result r = run(std::string("print - --printer Rejecting") + options, "a page\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_match(r.err, std::regex("folioscope: the job to Rejecting failed: .*"
                                                   "not accepting jobs.*\n")))
        << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  }
}

}  // namespace
