// Where the host keeps its options file and its settings file, and the
// record read from the settings file (its raw 4408 bytes).
#pragma once

#include <string>

#include "engine/settings.h"

struct HostPaths {
  std::string programFolder;   // with a trailing "/"
  std::string programName;     // the options file is this name with ".ini"
  std::string fallbackFolder;  // with a trailing "/": used when programFolder can't be written
  bool portable = true;        // the files may go to programFolder; else to the fallback only
};

// The running program's folder and file name, and whether it is portable
// (PPRunningProgramPlace); the fallback is "folioscope/" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
HostPaths HostDefaultPaths();

struct HostFiles {
  std::string folder;        // the program's folder, or the fallback
  std::string optionsFile;   // folder + programName + ".ini"
  std::string settingsFile;  // folder + "tempfiles/ppdata.dat"
};

// Creates "tempfiles" in the program's folder when it is missing and names
// both files there; when the program is not portable, or that folder or
// "tempfiles" can't be written, does the same in the fallback folder.
HostFiles HostPrepareFiles(const HostPaths& paths);

// The record the host starts with: the defaults for `context`, with the
// settings file read over them when it exists (a shorter file keeps the
// defaults for the rest, a longer one gives its first 4408 bytes).
PPSettings HostLoadSettings(const PPHostContext& context, const std::string& settingsFile);
