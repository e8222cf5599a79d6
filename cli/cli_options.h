// The command line: a command, its files and the options, checked before
// anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/queue_job.h"

// The pages of --pages: `last` 0 runs to the document's end.
struct PPCliPages {
  int first = 1, last = 0;
};

struct PPCliOptions {
  std::string command;             // empty: the host window
  std::vector<std::string> files;  // FILEs in order, "-" for standard input
  std::string settingsFile;
  // NAME=VALUE in order: those of --set and those the options that stand
  // for fields of the record give.
  std::vector<std::string> sets;
  std::string printer;
  std::string paper;   // -M: a paper of the printer, by name
  std::string output;  // -o
  int page = 0;        // --page
  bool hasPage = false;
  std::optional<PPCliPages> pages;  // --pages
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
