/*
 * Prepares what a command works from and runs the preview without a window. PPCliRecord comes
 * first, since it fills the whole record anew; PPCliDocument then reads the text and may put the
 * file's name into that record. Both results go into a PPWindowlessRun, whose status() turns the
 * message boxes raised meanwhile into a failure. The output helpers treat "-" as standard output
 * throughout.
 */
#include "cli/command_parts.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/cups_notice.h"
#include "cli/progress_line.h"
#include "cli/read_ahead.h"
#include "cli/settings_text.h"
#include "cli/shown_name.h"
#include "cli/standard_streams.h"
#include "printing/cups_server.h"
#include "printing/printer.h"
#include "printing/printer_attach.h"
#include "engine/program_folder.h"
#include "engine/text_file.h"
#include "preview_dialog/preview_entry.h"

namespace {

namespace fs = std::filesystem;

// The "=" is part of the match, so "PPFileNameX=1" does not count as setting PPFileName.
bool setsField(const PPCliOptions& o, const std::string& name) {
  for (const std::string& s : o.sets)
    if (s.rfind(name + "=", 0) == 0) return true;
  return false;
}

// The printer the record's run will attach has the paper --paper names.
PPStatus checkPaperOn(const PPCliOptions& o, const PPSettings& s) {
  // Opening works on a copy, so the caller's record stays as it was.
  PPSettings record = s;
  std::unique_ptr<PPPrinter> opened;
  if (!PPOpenRecordPrinter(record, {}, opened).ok()) return PPStatus::success();  // the run says so
  const PPPrinter& printer = *opened;
  if (PPSamePaperName(printer.paperName(), o.paper)) return PPStatus::success();
  std::string has;
  for (const std::string& name : printer.paperNames()) has += (has.empty() ? "" : ", ") + name;
  return PPStatus::failure(printer.name() + " has no paper " + o.paper +
                           (has.empty() ? std::string() : " (it has " + has + ")"));
}

// The record to start from: fresh, or that of the --settings file.
PPStatus startRecord(const PPCliOptions& o, bool missingFileIsFresh, PPSettings& s) {
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  // The defaults are the whole record when no settings file is named; otherwise the file is loaded
  // over them.
  s = PPDefaultSettings(host);
  if (o.settingsFile.empty()) return PPStatus::success();
  std::error_code ec;
  // With `ec` these checks do not throw; a path that cannot be examined counts as absent.
  const bool exists = fs::exists(o.settingsFile, ec);
  const std::string shown = PPShownName(o.settingsFile);
  if (exists && !fs::is_regular_file(o.settingsFile, ec))
    return PPStatus::failure("not a settings file: " + shown);
  if (exists && !PPLoadSettingsFile(s, o.settingsFile))
    return PPStatus::failure("cannot read settings file: " + shown);
  if (!exists && !missingFileIsFresh) return PPStatus::failure("no such settings file: " + shown);
  return PPStatus::success();
}

// Every NAME=VALUE in order (the command line has checked each).
PPStatus applySets(const PPCliOptions& o, PPSettings& s) {
  // A refusal ends the loop with the earlier assignments already in `s`.
  for (const std::string& assignment : o.sets)
    if (const PPSetResult result = PPApplySetting(s, assignment); result != PPSetResult::Set)
      return PPStatus::failure(PPSetRefusal(result, assignment));
  return PPStatus::success();
}

// The printer of --printer, when it is there, stored in the record.
PPStatus choosePrinter(const PPCliOptions& o, PPSettings& s) {
  if (o.printer.empty()) return PPStatus::success();
  // No queue has a blank in its name, so the built-in printer is asked
  // about without the print server.
  bool available = !PPPdfPrinterHidden();
  if (o.printer != kPPPdfPrinterName) {
    const auto names = PPPrinter::availableNames();
    available = std::find(names.begin(), names.end(), o.printer) != names.end();
  }
  // The causes go from the general to the particular: no client library, no answer from the
  // server, then a name that is not there. A missing library reported here also counts as said, so
  // PPSayCupsLibraryMissing stays silent afterwards.
  if (!available) {
    if (PPStatus missing = PPCupsLibraryFailure(); !missing.ok()) return missing;
    if (PPStatus server = PPPrintServerSilence(); !server.ok()) return server;
    return PPStatus::failure("printer not available: " + o.printer);
  }
  PPStoreText(s.PPPrinterName, o.printer);
  return PPStatus::success();
}

// The paper of --paper, on the printer the command prints on.
PPStatus checkPaper(const PPCliOptions& o, const PPSettings& s) {
  if (o.paper.empty()) return PPStatus::success();
  // print -o writes on the built-in printer, whatever the record names.
  PPSettings target = s;
  // Only the copy is redirected; the record keeps its own printer.
  if (o.command == "print" && !o.output.empty())
    PPStoreText(target.PPPrinterName, kPPPdfPrinterName);
  return checkPaperOn(o, target);
}

}  // namespace

// The order decides who wins: --set changes what the settings file gave, and --printer replaces a
// PPPrinterName from either. The paper comes last because it is checked against the printer
// finally chosen.
PPStatus PPCliRecord(const PPCliOptions& o, bool missingFileIsFresh, PPSettings& s) {
  if (PPStatus started = startRecord(o, missingFileIsFresh, s); !started.ok()) return started;
  if (PPStatus set = applySets(o, s); !set.ok()) return set;
  if (PPStatus chosen = choosePrinter(o, s); !chosen.ok()) return chosen;
  return checkPaper(o, s);
}

PPStatus PPCliDocument(const PPCliOptions& o, const std::string& file, PPSettings& s,
                       PPSharedText& text) {
  if (PPStandardInputClosed() && PPNamesStandardInput(file))
    return PPStatus::failure("standard input is closed");
  const bool stream = file == "-" || PPNamesOpenStream(file);
  std::string error;
  // Main starts reading the first file early; a result found here is taken over, otherwise the
  // file is read now. Either way an empty `error` means success.
  if (std::optional<PPReadAheadResult> ahead = PPTakeReadAhead(file)) {
    text = std::move(ahead->text);
    error = std::move(ahead->error);
  } else {
    error = file == "-" ? PPReadDocumentStream(STDIN_FILENO, text) : PPReadDocument(file, text);
  }
  if (!error.empty()) return PPStatus::failure("cannot read " + PPShownName(file) + ": " + error);
  // The path is made absolute: "a.txt" read in /home/u is stored as "/home/u/a.txt". It replaces a
  // name from the settings file, but not one from --set.
  if (!stream && !setsField(o, "PPFileName"))
    PPStoreText(s.PPFileName,
                QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString());
  return PPStatus::success();
}

std::string PPOutputTarget(const std::string& output) {
  return output == "-" ? "/dev/stdout" : output;
}

std::string PPShownOutput(const std::string& output) {
  return output == "-" ? "standard output" : PPShownName(output);
}

// `output` must not be empty, as its last character is read. "out/" is refused even when no such
// folder exists.
PPStatus PPRefuseFolder(const std::string& output) {
  std::error_code ec;
  if (output.back() == '/' || fs::is_directory(PPOutputTarget(output), ec))
    return PPStatus::failure("cannot write " + PPShownOutput(output) + ": is a folder");
  return PPStatus::success();
}

// The responder holds `this`, so the object must stay where it was built. Other dialogs get the
// same OK answer but leave no text.
PPKeptMessages::PPKeptMessages()
    : responder([this](const PPDialogRequest& r) {
        if (r.kind == PPDialogKind::MessageBox) texts.push_back(r.text);
        PPDialogAnswer answer;
        answer.button = kPPAnswerOk;
        return answer;
      }) {}

// Members are built in declared order, so messages are already being collected and progress is in
// place when the run starts.
PPWindowlessRun::PPWindowlessRun(const PPSettings& s, PPSharedText text, bool quiet)
    : progress(quiet ? PPPaginationProgress() : PPTerminalPaginationProgress()),
      run(PPStartPreviewRun(s, std::move(text))) {
  PPEndPaginationProgressLine();
  // Never shown, only read back: its pages are drawn one device pixel a
  // pixel, as on a screen of ratio 1, whatever the screens' ratio.
  if (run && run->draw.pageView) run->draw.pageView->setFixedPixelRatio(1);
}

// The run is discarded before the members go, so the responder is still in place meanwhile.
PPWindowlessRun::~PPWindowlessRun() { PPDiscardPreviewRun(); }

// Several texts are joined, "A" and "B" giving "A; B". One box is enough for failure, even when
// the run started.
PPStatus PPWindowlessRun::status() const {
  std::string said;
  for (const std::string& text : messages.texts) said += (said.empty() ? "" : "; ") + text;
  if (said.empty() && !run) said = "the document could not be laid out";
  return said.empty() ? PPStatus::success() : PPStatus::failure(said);
}
