#include "cli/command_parts.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/progress_line.h"
#include "cli/read_ahead.h"
#include "cli/settings_text.h"
#include "cli/standard_output.h"
#include "printing/printer.h"
#include "printing/printer_attach.h"
#include "engine/program_folder.h"
#include "engine/text_file.h"
#include "preview_dialog/preview_entry.h"

namespace {

namespace fs = std::filesystem;

bool setsField(const PPCliOptions& o, const std::string& name) {
  for (const std::string& s : o.sets)
    if (s.rfind(name + "=", 0) == 0) return true;
  return false;
}

// The printer the record's run will attach has the paper --paper names.
void checkPaper(const PPCliOptions& o, const PPSettings& s) {
  PPSettings record = s;
  std::unique_ptr<PPPrinter> opened;
  if (!PPOpenRecordPrinter(record, {}, opened).ok()) return;  // the run says so
  const PPPrinter& printer = *opened;
  if (PPSamePaperName(printer.paperName(), o.paper)) return;
  std::string has;
  for (const std::string& name : printer.paperNames()) has += (has.empty() ? "" : ", ") + name;
  throw PPCliError{1, printer.name() + " has no paper " + o.paper +
                          (has.empty() ? std::string() : " (it has " + has + ")")};
}

}  // namespace

int PPReportCliError(const PPCliError& e) {
  std::fprintf(stderr, "folioscope: %s\n", e.message.c_str());
  return e.status;
}

PPSettings PPCliRecord(const PPCliOptions& o, bool missingFileIsFresh) {
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPSettings s = PPDefaultSettings(host);
  if (!o.settingsFile.empty()) {
    std::error_code ec;
    const bool exists = fs::exists(o.settingsFile, ec);
    if (exists && !fs::is_regular_file(o.settingsFile, ec))
      throw PPCliError{1, "not a settings file: " + o.settingsFile};
    if (exists && !PPLoadSettingsFile(s, o.settingsFile))
      throw PPCliError{1, "cannot read settings file: " + o.settingsFile};
    if (!exists && !missingFileIsFresh)
      throw PPCliError{1, "no such settings file: " + o.settingsFile};
  }
  for (const std::string& assignment : o.sets) {
    const std::string name = assignment.substr(0, assignment.find('='));
    switch (PPApplySetting(s, assignment)) {
      case PPSetResult::Set: break;
      case PPSetResult::UnknownField: throw PPCliError{2, "unknown field: " + name};
      case PPSetResult::BadValue:
        throw PPCliError{2, "bad value for " + name + ": " + assignment.substr(name.size() + 1)};
      case PPSetResult::Malformed:
        throw PPCliError{2, "--set needs NAME=VALUE, not '" + assignment + "'"};
    }
  }
  if (!o.printer.empty()) {
    // No queue has a blank in its name, so the built-in printer is asked
    // about without the print server.
    bool available = !PPPdfPrinterHidden();
    if (o.printer != kPPPdfPrinterName) {
      const auto names = PPPrinter::availableNames();
      available = std::find(names.begin(), names.end(), o.printer) != names.end();
    }
    if (!available) throw PPCliError{1, "printer not available: " + o.printer};
    PPStoreText(s.PPPrinterName, o.printer);
  }
  if (!o.paper.empty()) {
    // print -o writes on the built-in printer, whatever the record names.
    PPSettings target = s;
    if (o.command == "print" && !o.output.empty()) PPStoreText(target.PPPrinterName, kPPPdfPrinterName);
    checkPaper(o, target);
  }
  return s;
}

std::string PPCliDocument(const PPCliOptions& o, const std::string& file, PPSettings& s) {
  std::string text;
  const bool stream = file == "-" || PPNamesOpenStream(file);
  std::string error;
  if (std::optional<PPReadAheadResult> ahead = PPTakeReadAhead(file)) {
    text = std::move(ahead->text);
    error = std::move(ahead->error);
  } else {
    error = file == "-" ? PPReadDocumentStream(STDIN_FILENO, text) : PPReadDocument(file, text);
  }
  if (!error.empty()) throw PPCliError{1, "cannot read " + file + ": " + error};
  if (!stream && !setsField(o, "PPFileName"))
    PPStoreText(s.PPFileName, QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString());
  return text;
}

void PPRefuseFolder(const std::string& output) {
  std::error_code ec;
  if (output.back() == '/' || fs::is_directory(output, ec))
    throw PPCliError{1, "cannot write " + output + ": is a folder"};
}

void PPCliWrite(std::string_view text) {
  if (std::string error = PPWriteStandardOutput(text); !error.empty()) throw PPCliError{1, error};
}

PPMessagesToStderr::PPMessagesToStderr()
    : responder([this](const PPDialogRequest& r) {
        if (r.kind == PPDialogKind::MessageBox) {
          last = r.text;
          std::fprintf(stderr, "folioscope: %s\n", r.text.c_str());
        }
        PPDialogAnswer answer;
        answer.button = kPPAnswerOk;
        return answer;
      }) {}

PPWindowlessRun::PPWindowlessRun(const PPSettings& s, std::string text, bool quiet)
    : progress(quiet ? PPPaginationProgress() : PPTerminalPaginationProgress()),
      run(PPStartPreviewRun(s, std::move(text))) {
  PPEndPaginationProgressLine();
}

PPWindowlessRun::~PPWindowlessRun() { PPDiscardPreviewRun(); }
