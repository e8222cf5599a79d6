// The settings file that preview starts from and writes back.
#pragma once

#include <string>

// Whether the record may be written back to `path`: only over what was a
// settings file (exactly the record's size) or where there is no file yet.
// Empty when it may; else why not, as one line.
std::string PPSettingsWriteBackRefusal(const std::string& path);
