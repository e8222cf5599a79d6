// Independent pieces of work spread over the engine's worker threads.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "pdf/pdf_page.h"

// The threads a run on the pool uses (PPWorkerCount).
unsigned PPWorkerThreads();

// Runs work(i) for every i below count on the engine's workers (PPRunTasks,
// whose rules hold: the first exception thrown is thrown here once the
// started work has ended) and returns once all are done.
void PPRunOnPool(std::size_t count, const std::function<void(std::size_t)>& work);

// The pages build(i) makes, in order of i, built on the pool. `build` must
// not touch anything that is not thread-safe (text fonts are not: lay the
// lines out before).
std::vector<PPPdfPage> PPBuildPages(std::size_t count,
                                    const std::function<PPPdfPage(std::size_t)>& build);
