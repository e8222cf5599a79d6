// A job that a stopped queue of the test print server takes waits in the
// queue: the program says so in a line of its own, also when it is quiet
// about the job, and ends well.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "cli/program_run.h"
#include "support/scratch.h"

namespace {

using namespace cli_test;

bool shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The queue Held, the printer of Capture keeping its jobs in a folder of
// the test's, so that none reaches Capture's; stopped, and removed with its
// jobs.
class StoppedQueue : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("CUPS_SERVERROOT"), nullptr)
        << "run by ctest, with the test print server";
    ASSERT_TRUE(shell("lpadmin -p Held -v 'capture://" + kept_.path().string() + "' -P '" +
                      FOLIOSCOPE_CUPS_SCRIPTS "/capture.ppd' -E"));
    ASSERT_TRUE(shell("cupsdisable Held"));
  }
  void TearDown() override { (void)shell("lpadmin -x Held"); }

  support::ScratchFolder kept_{"held-jobs-"};
};

// Whether job `id` is among the jobs Held has not printed.
bool waiting(int id) {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Held", 0, CUPS_WHICHJOBS_ACTIVE);
  bool found = false;
  for (int i = 0; i < n; ++i) found = found || jobs[i].id == id;
  cupsFreeJobs(n, jobs);
  return found;
}

TEST_F(StoppedQueue, TheJobWaitsAndTheProgramSaysSo) {
  const std::string stopped = "folioscope: Held is stopped: the job waits in its queue\n";
  struct Case {
    const char* options;
    std::string said;  // the line before the note, a job id in it matched
  };
  const Case cases[] = {
      {"", "folioscope: 1 page to Held, job ([0-9]+)\n"},
      {" -n 2", "folioscope: 1 page to Held, job ([0-9]+)\n"},
      {" -q", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = run(std::string("print - -P Held") + c.options, "a page\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch said;
    ASSERT_TRUE(std::regex_match(r.err, said, std::regex(c.said + stopped))) << r.err;
    if (said.size() > 1 && said[1].matched) {
      EXPECT_TRUE(waiting(std::stoi(said[1].str()))) << "the job is held in the queue";
    }
  }
  ASSERT_TRUE(shell("cupsenable Held"));
  const Result enabled = run("print - -P Held", "a page\n");
  EXPECT_EQ(enabled.status, 0) << enabled.err;
  EXPECT_TRUE(std::regex_match(enabled.err, std::regex("folioscope: 1 page to Held, job [0-9]+\n")))
      << "no note once the queue runs: " << enabled.err;
}

}  // namespace
