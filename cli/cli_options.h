// The command line: a command, its file and the options, checked before
// anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compose/queue_job.h"

struct PPCliOptions {
  std::string command;  // empty: the host window
  std::string file;     // FILE, or "-" for standard input
  bool hasFile = false;
  std::string settingsFile;
  std::vector<std::string> sets;  // NAME=VALUE, in order
  std::string printer;
  std::string output;  // -o
  int page = 0;        // --page
  bool hasPage = false;
  bool defaults = false;
  bool quiet = false;  // -q: no line about what print did
  PPQueueJobOptions jobOptions;  // print: copies, sides and pages per sheet given
  bool help = false;
  bool version = false;
};

// The options, or an error message (one line, naming what is wrong).
struct PPCliParse {
  std::optional<PPCliOptions> options;
  std::string error;
};
PPCliParse PPParseCommandLine(const std::vector<std::string>& args);

// The usage text of --help.
std::string PPUsageText();
