#include "engine/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_SANITIZED 1
#endif
#endif

namespace {

TEST(WorkerPool, RunsEveryTaskOnceWithItsWorkerAlone) {
  const std::size_t workers = PPWorkerCount();
  ASSERT_GE(workers, 1u);
  for (std::size_t tasks : {0u, 1u, 7u, 1000u}) {
    std::vector<std::atomic<int>> runs(tasks);
    std::vector<std::atomic<int>> busy(workers);
    std::atomic<bool> overlapped{false}, outOfRange{false};
    PPRunTasks(tasks, [&](std::size_t task, std::size_t worker) {
      if (worker >= workers) {
        outOfRange = true;
        return;
      }
      // A slot of busy is 0 while its worker number is free, so a nonzero old value means two
      // tasks held that number at once.
      if (busy[worker]++ != 0) overlapped = true;
      ++runs[task];
      --busy[worker];
    });
    for (std::size_t i = 0; i < tasks; ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i;
    EXPECT_FALSE(overlapped) << tasks << " tasks";
    EXPECT_FALSE(outOfRange) << tasks << " tasks";
  }
}

TEST(WorkerPool, ATaskThatThrowsEndsTheRunWithItsError) {
  std::atomic<int> ran{0};
  EXPECT_THROW(PPRunTasks(500,
                          [&](std::size_t task, std::size_t) {
                            ++ran;
                            if (task == 3) throw std::runtime_error("task 3 failed");
                          }),
               std::runtime_error);
  // Holds when tasks are begun in order: 0, 1 and 2 are taken before 3, and a task counts itself
  // before it can throw.
  EXPECT_GE(ran.load(), 4);
  std::atomic<int> after{0};
  PPRunTasks(100, [&](std::size_t, std::size_t) { ++after; });
  EXPECT_EQ(after.load(), 100) << "the pool runs on";
}

TEST(WorkerPool, RunsFromATaskAndFromAnotherThreadRunInline) {
  std::atomic<int> inner{0};
  PPRunTasks(8, [&](std::size_t, std::size_t) {
    PPRunTasks(4, [&](std::size_t, std::size_t worker) {
      if (worker == 0) ++inner;
    });
  });
  // 8 outer tasks times 4 inner ones reach 32 only if the inner calls all get worker 0.
  EXPECT_EQ(inner.load(), 32);
  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c)
    callers.emplace_back([&] { PPRunTasks(200, [&](std::size_t, std::size_t) { ++total; }); });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(total.load(), 800);
}

// Runs `tasks` tasks and says whether each ran once on a worker below the
// count, and how many workers took part.
bool everyTaskRanOnce(std::size_t tasks, std::size_t& workersSeen) {
  std::vector<std::atomic<int>> runs(tasks);
  std::vector<std::atomic<int>> byWorker(64);
  PPRunTasks(tasks, [&](std::size_t task, std::size_t worker) {
    ++runs[task];
    ++byWorker[std::min<std::size_t>(worker, 63)];
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  });
  workersSeen = 0;
  for (std::size_t w = 0; w < byWorker.size(); ++w)
    if (byWorker[w] && w >= PPWorkerCount()) return false;
    else workersSeen += byWorker[w] != 0;
  return std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& r) { return r == 1; });
}

// Ends the process: 0 when every task of a run ran once and the workers
// are `workers`, none beyond them having taken a task.
[[noreturn]] void exitWithTheRun(std::size_t workers) {
  std::size_t seen = 0;
  const bool ran = everyTaskRanOnce(400, seen);
  std::_Exit(ran && PPWorkerCount() == workers && seen <= workers ? 0 : 1);
}

// In a process of `processors` of those allowed, with FOLIOSCOPE_WORKERS
// `asked` (unset when null).
[[noreturn]] void runOn(const cpu_set_t& allowed, int processors, const char* asked,
                        std::size_t workers) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = 0, taken = 0; taken < processors; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &set);
    ++taken;
  }
  if (sched_setaffinity(0, sizeof set, &set) != 0) std::_Exit(2);
  if (asked)
    setenv("FOLIOSCOPE_WORKERS", asked, 1);
  else
    unsetenv("FOLIOSCOPE_WORKERS");
  exitWithTheRun(workers);
}

// The workers of a new process: each case runs in a process of its own
// (gtest's death tests in their "threadsafe" style start the test program
// again), where no run of tasks has started the workers yet.
TEST(WorkerPoolStart, TheWorkersAreTheProcessorsTheProcessMayRunOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  struct Case { int processors; const char* asked; std::size_t workers; };
  const Case cases[] = {{1, nullptr, 1}, {2, nullptr, 2}, {1, "3", 3}};
  for (const Case& c : cases) {
    if (CPU_COUNT(&allowed) < c.processors) continue;  // a machine of one processor
    EXPECT_EXIT(runOn(allowed, c.processors, c.asked, c.workers), testing::ExitedWithCode(0), "")
        << c.processors << " processors, FOLIOSCOPE_WORKERS " << (c.asked ? c.asked : "unset");
  }
}

// The address space the process takes now.
std::size_t addressSpaceUsed() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (!statm || std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
  if (statm) std::fclose(statm);
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Under a limit of the address space that allows eight workers, all of it
// but `room` taken by a reservation never used; FOLIOSCOPE_WORKERS asks for
// eight.
[[noreturn]] void runWithRoom(std::size_t room, std::size_t workers) {
  constexpr std::size_t kLimit = std::size_t{512} << 20;
  setenv("FOLIOSCOPE_WORKERS", "8", 1);
  const std::size_t used = addressSpaceUsed();
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = used + kLimit;
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  if (mmap(nullptr, kLimit - room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
           0) == MAP_FAILED)
    std::_Exit(3);
  exitWithTheRun(workers);
}

// Where no worker's stack can be had, or one, the workers are as many as
// started, the calling thread among them, and every task still runs.
TEST(WorkerPoolStart, WorkersThatCannotStartLeaveTheTasksToThoseThatDid) {
#ifdef POOL_TEST_SANITIZED
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  struct Case { std::size_t room; std::size_t workers; };
  // A worker's stack takes 2 MiB and a page.
  for (const Case& c : {Case{kMiB, 1}, Case{3 * kMiB, 2}})
    EXPECT_EXIT(runWithRoom(c.room, c.workers), testing::ExitedWithCode(0), "")
        << c.room / kMiB << " MiB left";
}

}  // namespace
