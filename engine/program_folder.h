// The folder of the running program.
#pragma once

#include <string>

// The folder of the running executable with a trailing "/", or "./" when it
// can't be found.
std::string PPProgramFolder();
