/*
 * Calls PPRunTasks with lambdas that count into atomics, as tasks may run on several threads at
 * once, and reads the counts after the call returns. The checks therefore rely on a call coming
 * back only when its tasks have ended. They cover how tasks and worker numbers are given out, a
 * task that throws, and runs started inside a task or from several threads.
 */
#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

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

}  // namespace
