// The commands of the command line.
#pragma once

#include <string>

#include "cli/cli_options.h"

// Whether a command opens windows (the host and the preview); the others run
// without a display.
bool PPCommandShowsWindows(const std::string& command);

// Runs a command other than the host window; gives the exit status: 0
// success, 1 failure, 2 usage error, each error one line on standard error.
// Needs the application object for every command but "settings".
int PPRunCliCommand(const PPCliOptions& options);
