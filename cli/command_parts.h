// What the commands share: the record and the document a command starts
// from, its failures, and a preview run that shows no window.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "dialogs/dialog_responder.h"
#include "engine/pagination.h"
#include "engine/settings.h"
#include "preview_dialog/preview_run.h"

// A failure that ends the command: its exit status and its one line.
struct PPCliError {
  int status;
  std::string message;
};

// Writes the error's line on standard error; its status.
int PPReportCliError(const PPCliError& e);

// The record of a command: fresh, or from --settings, with every --set (and
// the options that stand for fields) applied, and --printer checked and
// stored; with --paper, the paper of that name checked on the printer the
// command will print on.
PPSettings PPCliRecord(const PPCliOptions& o, bool missingFileIsFresh);

// The document in `file` ("-" for standard input), and the file as the
// record's file name unless --set named one.
std::string PPCliDocument(const PPCliOptions& o, const std::string& file, PPSettings& s);

// An -o that names a folder (or ends in one's "/") is refused before
// anything is written.
void PPRefuseFolder(const std::string& output);

// Writes to standard output; a failure to do so ends the command.
void PPCliWrite(std::string_view text);

// While it lives, message boxes become lines on standard error; the last
// one is kept.
struct PPMessagesToStderr {
  PPMessagesToStderr();
  std::string last;
  PPDialogResponderScope responder;
};

// A preview run that shows no window, for the commands that only lay out,
// draw or print: its message boxes become lines, and the run ends with the
// scope. `run` is null when it could not start (its message has been
// written).
struct PPWindowlessRun {
  // A long division into pages shows its progress on a terminal unless `quiet`.
  PPWindowlessRun(const PPSettings& s, std::string text, bool quiet = false);
  ~PPWindowlessRun();
  PPWindowlessRun(const PPWindowlessRun&) = delete;
  PPWindowlessRun& operator=(const PPWindowlessRun&) = delete;

  PPMessagesToStderr messages;
  PPPaginationProgressScope progress;
  PPPreviewRun* run;
};
