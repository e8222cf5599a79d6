/*
 * Rewrites one line on standard error with a carriage return at each report; lineOpen, set by the
 * callback, lets the ending call print 100% and a newline once per open line.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {

bool lineOpen = false;

}  // namespace

PPPaginationProgress PPTerminalPaginationProgress() {
  if (!isatty(STDERR_FILENO)) return {};
  return [](double done) {
    const int percent = static_cast<int>(std::floor(done * 100.0));
    std::fprintf(stderr, "\rfolioscope: dividing into pages %d%%", percent);
    std::fflush(stderr);
    lineOpen = true;
  };
}

void PPEndPaginationProgressLine() {
  if (!lineOpen) return;
  std::fprintf(stderr, "\rfolioscope: dividing into pages 100%%\n");
  lineOpen = false;
}
