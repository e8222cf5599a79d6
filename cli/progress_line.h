// How far a long division into pages has come, as one line on standard
// error that rewrites itself, when standard error is a terminal.
#pragma once

#include "engine/pagination.h"

// A progress report that keeps "folioscope: dividing into pages 45%" up to
// date on a terminal and ends the line at 100 %; empty (nothing shown) when
// standard error is not a terminal.
PPPaginationProgress PPTerminalPaginationProgress();

// Ends a progress line that is still open, so that what follows starts on
// a line of its own.
void PPEndPaginationProgressLine();
