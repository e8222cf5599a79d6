#include "engine/worker_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/address_space.h"

namespace {

thread_local bool insideTask = false;

// A worker's stack: its tasks lay out, shape, draw and compress, none of
// them deeply; the system's default (8 MiB) would take much address space.
constexpr std::size_t kWorkerStack = std::size_t{2} << 20;

// The workers FOLIOSCOPE_WORKERS asks for, or 0 when it does not.
std::size_t workersFromEnvironment() {
  const char* text = std::getenv("FOLIOSCOPE_WORKERS");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  return *end == '\0' && n > 0 ? static_cast<std::size_t>(n) : 0;
}

// The processors this process may run on.
std::size_t processorsAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The threads a run may use, the calling one among them.
std::size_t workersWanted() {
  const std::size_t asked = workersFromEnvironment();
  std::size_t workers = asked ? asked : processorsAllowed();
  if (const std::size_t limit = PPAddressSpaceLimit())
    workers = std::min(workers, 1 + limit / 16 / kWorkerStack);
  return std::max<std::size_t>(1, workers);
}

// Starts a thread that runs `entry(arg)` on a worker's stack; false when
// the system has no thread or no stack to give.
bool startThread(void* (*entry)(void*), void* arg, pthread_t& thread) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  const bool started = pthread_attr_setstacksize(&attributes, kWorkerStack) == 0 &&
                       pthread_create(&thread, &attributes, entry, arg) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

void runInline(std::size_t tasks, const std::function<void(std::size_t, std::size_t)>& task) {
  const bool was = insideTask;
  insideTask = true;
  try {
    for (std::size_t i = 0; i < tasks; ++i) task(i, 0);
  } catch (...) {
    insideTask = was;
    throw;
  }
  insideTask = was;
}

class Pool {
 public:
  Pool() : limit_(0) {
    PPFitToAddressSpace();
    count_.store(workersWanted());
  }

  // Never destroyed: see pool().
  ~Pool() = delete;

  // The threads a run uses now.
  std::size_t count() const {
    const std::size_t count = count_.load(), limit = limit_.load();
    return limit ? std::min(count, limit) : count;
  }
  std::size_t limit() const { return limit_.load(); }
  void setLimit(std::size_t limit) { limit_.store(limit); }

  void run(std::size_t tasks, const std::function<void(std::size_t, std::size_t)>& task) {
    std::unique_lock<std::mutex> caller(callLock_, std::try_to_lock);
    if (insideTask || !caller.owns_lock() || tasks < 2 || count() < 2) {
      runInline(tasks, task);
      return;
    }
    startThreads();
    const std::size_t workers = count();
    if (workers < 2) {
      runInline(tasks, task);
      return;
    }
    {
      std::lock_guard<std::mutex> hold(lock_);
      task_ = &task;
      tasks_ = tasks;
      next_.store(0);
      error_ = nullptr;
      wanted_ = std::min(workers, tasks) - 1;
      joined_ = 0;
      open_ = true;
      ++generation_;
    }
    wake_.notify_all();
    work(0);
    // Every task is taken: wait only for the helpers still running one, not
    // for those that have not woken yet.
    std::unique_lock<std::mutex> hold(lock_);
    open_ = false;
    done_.wait(hold, [this] { return running_ == 0; });
    task_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  // The helpers, once: as many as can be had of those wanted, the count
  // lowered to them.
  void startThreads() {
    if (started_) return;
    started_ = true;
    const std::size_t wanted = count_.load() - 1;
    threads_.reserve(wanted);
    for (pthread_t thread; threads_.size() < wanted && startThread(&Pool::helper, this, thread);)
      threads_.push_back(thread);
    count_.store(threads_.size() + 1);
  }

  static void* helper(void* pool) {
    static_cast<Pool*>(pool)->loop();
    return nullptr;
  }

  void loop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [&] { return generation_ != seen && open_ && wanted_ > 0; });
      seen = generation_;
      --wanted_;
      ++running_;
      // Helpers are numbered in the order they join, so that the numbers of
      // a run stay below its thread count.
      const std::size_t worker = ++joined_;
      hold.unlock();
      work(worker);
      hold.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  void work(std::size_t worker) {
    insideTask = true;
    for (;;) {
      const std::size_t i = next_.fetch_add(1);
      if (i >= tasks_) break;
      try {
        (*task_)(i, worker);
      } catch (...) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!error_) error_ = std::current_exception();
        next_.store(tasks_);  // start no more tasks
      }
    }
    insideTask = false;
  }

  std::atomic<std::size_t> count_{1};  // the calling thread and its helpers
  std::atomic<std::size_t> limit_;     // 0: none
  std::vector<pthread_t> threads_;
  bool started_ = false;
  std::mutex callLock_;  // one run at a time
  std::mutex lock_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t, std::size_t)>* task_ = nullptr;
  std::size_t tasks_ = 0;
  std::atomic<std::size_t> next_{0};
  std::size_t wanted_ = 0, running_ = 0;  // helpers yet to join, helpers at work
  std::size_t joined_ = 0;                // helpers that joined this run
  uint64_t generation_ = 0;
  bool open_ = false;  // tasks may still be taken
  std::exception_ptr error_;
};

// Never ended: its threads wait until the process ends. Joined at exit,
// they would end after the libraries' own globals, and a thread's data that a
// library keeps for it (the toolkit's font cache for the glyph pictures)
// would be torn down against globals already gone.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

std::size_t PPWorkerCount() { return pool().count(); }

PPWorkerLimit::PPWorkerLimit(std::size_t workers) : before_(pool().limit()) {
  pool().setLimit(std::max<std::size_t>(1, workers));
}

PPWorkerLimit::~PPWorkerLimit() { pool().setLimit(before_); }

void PPRunTasks(std::size_t tasks, const std::function<void(std::size_t, std::size_t)>& task) {
  pool().run(tasks, task);
}

