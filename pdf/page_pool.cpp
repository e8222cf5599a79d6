/*
 * Adapts the engine's task runner to callbacks taking just an index, and builds pages through it.
 */
#include "pdf/page_pool.h"

#include "engine/worker_pool.h"

unsigned PPWorkerThreads() { return static_cast<unsigned>(PPWorkerCount()); }

void PPRunOnPool(std::size_t count, const std::function<void(std::size_t)>& work) {
  PPRunTasks(count, [&](std::size_t i, std::size_t) { work(i); });
}

std::vector<PPPdfPage> PPBuildPages(std::size_t count,
                                    const std::function<PPPdfPage(std::size_t)>& build) {
  std::vector<PPPdfPage> pages(count);
  // Each task assigns only its own preallocated element, so finishing order doesn't matter and no
  // lock is needed.
  PPRunOnPool(count, [&](std::size_t i) { pages[i] = build(i); });
  return pages;
}
