// Text written to standard output, every write and the final flush checked.
#pragma once

#include <string_view>

#include "engine/status.h"

// Writes `text` and flushes; fails when not all of it was written, with the
// one line that says why ("cannot write standard output: no space left on
// device"). A pipe that no one reads ends the program as SIGPIPE does (see
// PPEndOnBrokenPipe).
PPStatus PPWriteStandardOutput(std::string_view text);
