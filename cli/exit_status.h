// How a run of the command line ends: a failure's cause as its one line on
// standard error, and the exit status.
#pragma once

#include <string_view>

#include "engine/status.h"

constexpr int kPPExitSuccess = 0;
constexpr int kPPExitFailure = 1;  // a file, a printer, a job
constexpr int kPPExitUsage = 2;    // the command line itself

// Writes "folioscope: <line>" on standard error.
void PPWriteCliLine(std::string_view line);

// kPPExitSuccess when `status` succeeded; else writes its cause as its line
// and gives `failure`.
int PPExitStatus(const PPStatus& status, int failure = kPPExitFailure);
