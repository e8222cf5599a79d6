// The print command: each FILE a job of its own, in order.
#pragma once

#include "cli/cli_options.h"

// The exit status: 0 when every job was delivered, else that of the last
// failure (each has written its line).
int PPRunPrintCommand(const PPCliOptions& options);
