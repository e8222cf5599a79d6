// Worker threads, one per core, for fanning the independent parts of one
// call out; the call blocks until its parts are done.
#pragma once

#include <cstddef>
#include <functional>

// The most workers a run of tasks uses: the machine's cores, at least 1, or
// fewer where FOLIOSCOPE_WORKERS (a positive number) or a PPWorkerLimit says.
std::size_t PPWorkerCount();

// While it lives, runs of tasks started use at most `workers` threads (at
// least 1); the limit in force before comes back with its end.
class PPWorkerLimit {
 public:
  explicit PPWorkerLimit(std::size_t workers);
  ~PPWorkerLimit();
  PPWorkerLimit(const PPWorkerLimit&) = delete;
  PPWorkerLimit& operator=(const PPWorkerLimit&) = delete;

 private:
  std::size_t before_;
};

// Runs task(i, worker) for every i in [0, tasks) on up to PPWorkerCount()
// threads, the calling thread among them, and returns when all have run.
// `worker` is below PPWorkerCount(), and two tasks given the same worker
// never run at once, so it can index per-worker state. The first exception a
// task throws is rethrown here once every started task has ended. Called from
// inside a task, or while another thread's run is going on, the tasks run on
// the calling thread in order, all as worker 0.
void PPRunTasks(std::size_t tasks, const std::function<void(std::size_t, std::size_t)>& task);
