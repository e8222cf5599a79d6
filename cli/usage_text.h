// The text of --help.
#pragma once

#include <string>

// The commands, then the options grouped by what they change.
std::string PPUsageText();
