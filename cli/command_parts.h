// What the commands share: the record and the document a command starts
// from, and a preview run that shows no window. Each step that can fail
// gives its PPStatus, which ends the command.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "dialogs/dialog_responder.h"
#include "engine/pagination.h"
#include "engine/settings.h"
#include "engine/shared_text.h"
#include "engine/status.h"
#include "preview_dialog/preview_run.h"

// The record of a command into `s`: fresh, or from --settings, with every
// --set (and the options that stand for fields) applied, and --printer
// checked and stored; with --paper, the paper of that name checked on the
// printer the command will print on.
PPStatus PPCliRecord(const PPCliOptions& o, bool missingFileIsFresh, PPSettings& s);

// The document in `file` ("-" for standard input) into `text`, and the file
// as the record's file name unless --set named one.
PPStatus PPCliDocument(const PPCliOptions& o, const std::string& file, PPSettings& s,
                       PPSharedText& text);

// The file an -o writes: standard output for "-" (as /dev/stdout, written
// into), else the name given.
std::string PPOutputTarget(const std::string& output);
// An -o as the program's lines name it: "standard output" for "-", else as
// PPShownName shows it.
std::string PPShownOutput(const std::string& output);

// An -o that names a folder (or ends in one's "/") is refused before
// anything is written.
PPStatus PPRefuseFolder(const std::string& output);

// While it lives, message boxes are answered and their texts kept.
struct PPKeptMessages {
  PPKeptMessages();
  std::vector<std::string> texts;
  PPDialogResponderScope responder;
};

// A preview run that shows no window, for the commands that only lay out,
// draw or print; the run ends with the scope. `run` is null when it could
// not start.
struct PPWindowlessRun {
  // A long division into pages shows its progress on a terminal unless `quiet`.
  PPWindowlessRun(const PPSettings& s, PPSharedText text, bool quiet = false);
  ~PPWindowlessRun();
  PPWindowlessRun(const PPWindowlessRun&) = delete;
  PPWindowlessRun& operator=(const PPWindowlessRun&) = delete;

  // Success until the run shows a message box (as one that cannot start
  // does); then the failure its text says.
  PPStatus status() const;

  PPKeptMessages messages;
  PPPaginationProgressScope progress;
  PPPreviewRun* run;
};
