// The command line: a command, its files and the options, checked before
// anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/queue_job.h"
#include "engine/status.h"

// The image render writes, by the ending of its -o.
enum class PPImageKind { Png, Bmp, Jpeg };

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
  PPImageKind image = PPImageKind::Png;  // render: what -o names
  int page = 0;        // --page
  bool hasPage = false;
  std::optional<PPCliPages> pages;  // --pages
  bool defaults = false;
  bool quiet = false;  // -q: no line about what print did
  PPQueueJobOptions jobOptions;  // print: copies, sides and pages per sheet given
  bool help = false;
  bool version = false;
};

// Reads the arguments (without the program's name) into `options`, or fails
// with the usage error's one line. Short options may be grouped (-rC) and
// have their value joined (-n2), long ones take it after "=" (--copies=2),
// and "--" ends the options. Not for two threads at once: it uses the C
// library's option reader.
PPStatus PPParseCommandLine(const std::vector<std::string>& args, PPCliOptions& options);
