// Independent pieces of work spread over a pool of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "pdf/pdf_page.h"

// The machine's cores, at least one.
unsigned PPWorkerThreads();

// Runs work(i) for every i below count on `threads` threads (0: the
// machine's cores) and returns once all are done. An exception thrown by
// any work is thrown here: with a thread count given, the one of the lowest
// index; on the process's own workers (0), the first thrown.
void PPRunOnPool(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned threads = 0);

// The pages build(i) makes, in order of i, built on the pool. `build` must
// not touch anything that is not thread-safe (text fonts are not: lay the
// lines out before).
std::vector<PPPdfPage> PPBuildPages(std::size_t count,
                                    const std::function<PPPdfPage(std::size_t)>& build,
                                    unsigned threads = 0);
