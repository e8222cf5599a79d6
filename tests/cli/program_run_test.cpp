// The runner's limits: no file of a run grows past the file-size limit, and
// a run past the deadline is killed with everything it started and fails
// the test that ran it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/program_run.h"

namespace {

using namespace cli_test;

// A process's state letter from /proc ('Z' once it has ended), 0 when it
// is gone.
char stateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name = line.rfind(')');
  return name == std::string::npos || name + 2 >= line.size() ? 0 : line[name + 2];
}

// Whether the process has ended, waiting a little for a kill to land.
bool ended(pid_t pid) {
  for (int tries = 0; tries < 1000; ++tries) {
    const char state = stateOf(pid);
    if (state == 0 || state == 'Z' || state == 'X') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ProgramRun, NoFileGrowsPastTheFileSizeLimit) {
  Shell shell;
  shell.limits.fileBytes = 64 << 10;
  const fs::path zeros = runFolder() / "zeros", pdf = runFolder() / "long.pdf";
  // A command that knows nothing of the limit dies of SIGXFSZ (25), which
  // the shell reports as 153.
  const Result head =
      runCommands(shell, "head -c 1048576 /dev/zero >'" + zeros.string() + "'; echo $?");
  EXPECT_EQ(head.out, "153\n") << head.err;
  EXPECT_EQ(fs::file_size(zeros), shell.limits.fileBytes);
  // The program fails the job and says why.
  std::string text;
  for (int row = 1; row <= 20000; ++row) text += "row " + std::to_string(row) + " of many\n";
  const Result print = runIn(shell, "print - -o '" + pdf.string() + "'", text);
  EXPECT_EQ(print.status, 1) << print.err;
  const std::string said = "folioscope: the job to PDF File failed: cannot write " + pdf.string();
  EXPECT_EQ(print.err.rfind(said, 0), 0u) << print.err;
  EXPECT_NE(print.err.find(": File too large\n"), std::string::npos) << print.err;
  EXPECT_FALSE(fs::exists(pdf));
  // Within the limit all goes as ever.
  shell.limits = Limits{};
  EXPECT_EQ(runIn(shell, "print -q - -o '" + pdf.string() + "'", text).status, 0);
  EXPECT_GT(fs::file_size(pdf), 64u << 10);
}

TEST(ProgramRun, ARunPastTheDeadlineIsKilledWithAllItStartedAndFailsTheTest) {
  Shell shell;
  shell.limits.deadline = std::chrono::seconds(1);
  const fs::path pids = runFolder() / "pids";
  // A sleeper in the shell's process group and one in a session of its own.
  const std::string commands = "sleep 600 & echo $! >'" + pids.string() +
                               "'\nsetsid sleep 600 & echo $! >>'" + pids.string() + "'\nwait";
  testing::TestPartResultArray failures;
  Result r{};
  {
    const testing::ScopedFakeTestPartResultReporter catcher(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    r = runCommands(shell, commands);
  }
  EXPECT_TRUE(r.killed);
  EXPECT_EQ(r.status, -1);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                .find("killed after 1000 ms, the runner's deadline: "),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
  std::istringstream listed(slurp(pids));
  std::vector<pid_t> sleepers;
  for (pid_t pid; listed >> pid;) sleepers.push_back(pid);
  ASSERT_EQ(sleepers.size(), 2u);
  for (const pid_t pid : sleepers) EXPECT_TRUE(ended(pid)) << "sleeper " << pid;
}

}  // namespace
