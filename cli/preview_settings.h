// The settings file that preview starts from and writes back.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>

#include "engine/settings.h"
#include "engine/status.h"

// Whether the record may be written back to `path`: only over what was a
// settings file (exactly the record's size) or where there is no file yet.
// Empty when it may; else why not, as one line.
std::string PPSettingsWriteBackRefusal(const std::string& path);

// A settings file as the preview found it before reading it.
struct PPSettingsFileState {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  std::string bytes;  // its bytes when it has a record's size
};

// The state of the file at `path` now (through links, as it is read).
PPSettingsFileState PPSettingsFileStateOf(const std::string& path);

// Writes `s` back to `path`, but only over the file as `read` found it (the
// same file, of the same size, modification time to the nanosecond and
// bytes, a record's size), or where there was none and still is none. Else
// leaves the file alone and fails: "PATH changed while the preview was open;
// the settings were not written back".
PPStatus PPWriteSettingsBack(const PPSettings& s, const std::string& path,
                             const PPSettingsFileState& read);
