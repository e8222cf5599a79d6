// Text written to standard output, every write and the final flush checked.
#pragma once

#include <string>
#include <string_view>

// Writes `text` and flushes; empty when all of it was written, else the one
// line that says why not ("cannot write standard output: no space left on
// device").
std::string PPWriteStandardOutput(std::string_view text);
