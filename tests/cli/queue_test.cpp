// The command line printing to a queue of the test print server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

}  // namespace
