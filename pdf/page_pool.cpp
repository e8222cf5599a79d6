/*
 * Spreads indexed work over threads and returns once it is done. A thread count of 0 uses the
 * process's shared workers; otherwise threads are made for the one call and draw indexes from a
 * shared counter.
 */
#include "pdf/page_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/worker_pool.h"

unsigned PPWorkerThreads() { return static_cast<unsigned>(PPWorkerCount()); }

void PPRunOnPool(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned threads) {
  if (threads == 0) {
    // The process's own workers, which stay for the next call.
    PPRunTasks(count, [&](std::size_t i, std::size_t) { work(i); });
    return;
  }
  const std::size_t workers = std::min<std::size_t>(threads, count);
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::exception_ptr failure;
  std::size_t failedAt = count;
  auto run = [&] {
    // Each increment gives an index to one thread. A throw does not end the loop, so the remaining
    // indexes still run.
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        // If 7 fails and then 3, the exception of 3 is kept.
        if (i < failedAt) {
          failedAt = i;
          failure = std::current_exception();
        }
      }
    }
  };
  if (workers <= 1) {
    run();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    // Starts at 1 because the calling thread works too: 4 workers need 3 new threads.
    for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(run);
    run();
    for (std::thread& thread : pool) thread.join();
  }
  if (failure) std::rethrow_exception(failure);
}

std::vector<PPPdfPage> PPBuildPages(std::size_t count,
                                    const std::function<PPPdfPage(std::size_t)>& build,
                                    unsigned threads) {
  std::vector<PPPdfPage> pages(count);
  // Each index fills its own slot of a vector already at full size, so no lock is needed.
  PPRunOnPool(count, [&](std::size_t i) { pages[i] = build(i); }, threads);
  return pages;
}
