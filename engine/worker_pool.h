// Worker threads, one per processor the process may run on, for fanning the
// independent parts of one call out; the call blocks until its parts are done.
#pragma once

#include <cstddef>
#include <functional>

// The most workers a run of tasks uses: the processors the process may run
// on (its affinity), at least 1, fewer under an address-space limit (the
// workers' stacks take at most a sixteenth of it) and where a thread could
// not be started; FOLIOSCOPE_WORKERS (a positive number) sets it instead,
// and a PPWorkerLimit lowers it.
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
// the calling thread in order, all as worker 0. When no helper thread can be
// started, the tasks run on the calling thread alone.
void PPRunTasks(std::size_t tasks, const std::function<void(std::size_t, std::size_t)>& task);

