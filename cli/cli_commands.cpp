#include "cli/cli_commands.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/preview_settings.h"
#include "cli/print_report.h"
#include "cli/progress_line.h"
#include "cli/settings_text.h"
#include "cli/standard_output.h"
#include "cli/toolkit_messages.h"
#include "cli/window_closer.h"
#include "compose/printer.h"
#include "compose/printer_attach.h"
#include "dialogs/dialog_responder.h"
#include "engine/pagination.h"
#include "engine/program_folder.h"
#include "engine/text_file.h"
#include "output/page_export.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"

namespace {

namespace fs = std::filesystem;

// A failure that ends the command: its exit status and its one line.
struct CliError {
  int status;
  std::string message;
};

int report(const CliError& e) {
  std::fprintf(stderr, "folioscope: %s\n", e.message.c_str());
  return e.status;
}

bool setsField(const PPCliOptions& o, const std::string& name) {
  for (const std::string& s : o.sets)
    if (s.rfind(name + "=", 0) == 0) return true;
  return false;
}

// The record of a command: fresh, or from --settings, with every --set applied.
PPSettings recordOf(const PPCliOptions& o, bool missingFileIsFresh) {
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPSettings s = PPDefaultSettings(host);
  if (!o.settingsFile.empty()) {
    std::error_code ec;
    const bool exists = fs::exists(o.settingsFile, ec);
    if (exists && !fs::is_regular_file(o.settingsFile, ec))
      throw CliError{1, "not a settings file: " + o.settingsFile};
    if (exists && !PPLoadSettingsFile(s, o.settingsFile))
      throw CliError{1, "cannot read settings file: " + o.settingsFile};
    if (!exists && !missingFileIsFresh)
      throw CliError{1, "no such settings file: " + o.settingsFile};
  }
  for (const std::string& assignment : o.sets) {
    const std::string name = assignment.substr(0, assignment.find('='));
    switch (PPApplySetting(s, assignment)) {
      case PPSetResult::Set: break;
      case PPSetResult::UnknownField: throw CliError{2, "unknown field: " + name};
      case PPSetResult::BadValue:
        throw CliError{2, "bad value for " + name + ": " + assignment.substr(name.size() + 1)};
      case PPSetResult::Malformed: throw CliError{2, "--set needs NAME=VALUE, not '" + assignment + "'"};
    }
  }
  if (!o.printer.empty()) {
    const auto names = PPPrinter::availableNames();
    if (std::find(names.begin(), names.end(), o.printer) == names.end())
      throw CliError{1, "printer not available: " + o.printer};
    PPStoreText(s.PPPrinterName, o.printer);
  }
  return s;
}

// The document of a command, and FILE as the record's file name unless
// --set named one.
std::string documentOf(const PPCliOptions& o, PPSettings& s) {
  if (!o.hasFile) return {};
  std::string text;
  const bool stream = o.file == "-" || PPNamesOpenStream(o.file);
  const std::string error =
      o.file == "-" ? PPReadDocumentStream(STDIN_FILENO, text) : PPReadDocument(o.file, text);
  if (!error.empty()) throw CliError{1, "cannot read " + o.file + ": " + error};
  if (!stream && !setsField(o, "PPFileName"))
    PPStoreText(s.PPFileName, QFileInfo(QString::fromStdString(o.file)).absoluteFilePath().toStdString());
  return text;
}

// An -o that names a folder (or ends in one's "/") is refused before
// anything is written.
void refuseFolder(const std::string& output) {
  std::error_code ec;
  if (output.back() == '/' || fs::is_directory(output, ec))
    throw CliError{1, "cannot write " + output + ": is a folder"};
}

// Whether the preview will find a printer for the record, attached as its
// start attaches one.
PPAttachResult printerFor(const PPSettings& s) {
  PPEngineState engine;
  engine.settings = s;
  PPComposeState draw;
  return PPAttachPrinter(engine, draw);
}

// Why the job went to another printer than the record names, for the line
// that reports it; empty when it went where it was sent.
std::string fallbackNote(const std::string& named, const std::string& used, bool queuesExist) {
  if (named.empty()) return used == kPPPdfPrinterName && !queuesExist ? "no print queue found" : "";
  return named == used ? "" : named + " not available";
}

// While it lives, message boxes become lines on standard error; the last
// one is kept.
struct MessagesToStderr {
  std::string last;
  PPDialogResponderScope responder{[this](const PPDialogRequest& r) {
    if (r.kind == PPDialogKind::MessageBox) {
      last = r.text;
      std::fprintf(stderr, "folioscope: %s\n", r.text.c_str());
    }
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  }};
};

void writeStandardOutput(std::string_view text) {
  if (std::string error = PPWriteStandardOutput(text); !error.empty()) throw CliError{1, error};
}

// A preview run that shows no window, for the commands that only lay out
// or draw: its message boxes become lines, and the run ends with the scope.
// `run` is null when it could not start (its message has been written).
struct WindowlessRun {
  // A long division into pages shows its progress on a terminal unless `quiet`.
  WindowlessRun(const PPSettings& s, std::string text, bool quiet = false)
      : progress(quiet ? PPPaginationProgress() : PPTerminalPaginationProgress()),
        run(PPStartPreviewRun(s, std::move(text))) {
    PPEndPaginationProgressLine();
  }
  ~WindowlessRun() { PPDiscardPreviewRun(); }
  WindowlessRun(const WindowlessRun&) = delete;
  WindowlessRun& operator=(const WindowlessRun&) = delete;

  MessagesToStderr messages;
  PPPaginationProgressScope progress;
  PPPreviewRun* run;
};

int runSettings(const PPCliOptions& o) {
  const PPSettings s = recordOf(o, false);
  if (!o.output.empty()) {
    refuseFolder(o.output);
    if (!PPSaveSettingsFile(s, o.output)) throw CliError{1, "cannot write " + o.output};
    return 0;
  }
  writeStandardOutput(PPSettingsText(s));
  return 0;
}

// The one line about job options the job went without, or empty.
std::string leftOutText(const PPPrintJobResult& job) {
  if (job.notOffered.empty()) return {};
  std::string options;
  for (const std::string& option : job.notOffered)
    options += (options.empty() ? "" : ", ") + option;
  if (job.printer == kPPPdfPrinterName)
    return std::string(kPPPdfPrinterName) + " writes one copy, one-sided: " + options +
           " left out";
  return job.printer + " does not offer " + options + "; the job went without " +
         (job.notOffered.size() == 1 ? "it" : "them");
}

int runPrint(const PPCliOptions& o) {
  PPSettings s = recordOf(o, false);
  std::string text = documentOf(o, s);
  std::string out;
  if (!o.output.empty()) {
    refuseFolder(o.output);
    if (PPPdfPrinterHidden()) throw CliError{1, std::string("printer not available: ") + kPPPdfPrinterName};
    out = fs::absolute(o.output).string();
    PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  }
  const PPPdfOutputScope pdfOutput(out);
  PPPrintJobRequest request;
  request.scope = PPPrintAll;
  request.jobOptions = o.jobOptions;
  if (!o.quiet && isatty(STDERR_FILENO)) {
    // A line that rewrites itself, a tenth of a second apart at most.
    request.progress = [last = std::chrono::steady_clock::time_point()](int32_t page,
                                                                      int32_t pages) mutable {
      const auto now = std::chrono::steady_clock::now();
      if (page != 1 && page != pages && now - last < std::chrono::milliseconds(100)) return;
      last = now;
      std::fprintf(stderr, "\rprinting page %d of %d", page, pages);
      if (page == pages) std::fprintf(stderr, "\n");
    };
  }
  const std::string named(PPReadText(s.PPPrinterName));
  bool queuesExist = true;
  if (named.empty()) {
    const auto printers = PPPrinter::availableNames();
    queuesExist = std::any_of(printers.begin(), printers.end(),
                              [](const std::string& p) { return p != kPPPdfPrinterName; });
  }
  PPForgetToolkitMessage();
  s.PPQuietMode = 1;  // a run that only prints: no page is drawn for the screen
  const WindowlessRun windowless(s, std::move(text), o.quiet);
  PPPreviewRun* run = windowless.run;
  if (!run) return 1;  // its line has been written
  // The printer the run attached is the one the job goes to.
  const std::string printer(PPReadText(run->engine.settings.PPPrinterName));
  if (printer == kPPPdfPrinterName && o.jobOptions.numberUp && *o.jobOptions.numberUp != 1)
    throw CliError{2, std::string(kPPPdfPrinterName) + " writes one page per sheet, not " +
                          std::to_string(*o.jobOptions.numberUp) + "; print to a queue for that"};
  PPPrintJobResult job = PPPrintJob(run->engine, run->draw, request);
  if (!windowless.messages.last.empty()) return 1;  // its line has been written
  if (job.file.empty() && job.printer == kPPPdfPrinterName) job.file = out;
  if (!job.delivered) {
    const std::string toolkit = PPLastToolkitMessage();
    if (!job.file.empty()) {
      const std::string cause = !job.error.empty() ? job.error : toolkit;
      job.error = "cannot write " + job.file + (cause.empty() ? "" : ": " + cause);
    }
    throw CliError{1, PPJobFailedText(job, toolkit)};
  }
  if (const std::string leftOut = leftOutText(job); !leftOut.empty())
    std::fprintf(stderr, "folioscope: %s\n", leftOut.c_str());
  if (!o.quiet)
    std::fprintf(stderr, "folioscope: %s\n",
                 PPJobDoneText(job, fallbackNote(named, job.printer, queuesExist)).c_str());
  return 0;
}

int runRender(const PPCliOptions& o) {
  const std::string ext = fs::path(o.output).extension().string();
  bool (*exporter)(PPComposeState&, const std::string&) = nullptr;
  if (ext == ".png" || ext == ".PNG") exporter = &PPExportPagePngTo;
  if (ext == ".bmp" || ext == ".BMP") exporter = &PPExportPageBmpTo;
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG") exporter = &PPExportPageJpgTo;
  if (!exporter) throw CliError{2, "render writes .png, .bmp or .jpg, not " + o.output};
  refuseFolder(o.output);
  PPSettings s = recordOf(o, false);
  std::string text = documentOf(o, s);
  const WindowlessRun windowless(s, std::move(text));
  PPPreviewRun* run = windowless.run;
  if (!run) return 1;
  const int32_t pages = run->engine.PPMaxPages;
  if (o.page > pages)
    throw CliError{1, "page " + std::to_string(o.page) + " is beyond the last page, " +
                          std::to_string(pages)};
  run->engine.PPCurrentPage = o.page;
  PPComposePage(*run);
  PPForgetToolkitMessage();
  if (!exporter(run->draw, o.output)) {
    const std::string toolkit = PPLastToolkitMessage();
    throw CliError{1, "cannot write " + o.output + (toolkit.empty() ? "" : " (" + toolkit + ")")};
  }
  return 0;
}

int runLines(const PPCliOptions& o) {
  PPSettings s = recordOf(o, false);
  std::string text = documentOf(o, s);
  const WindowlessRun windowless(s, std::move(text));
  if (!windowless.run) return 1;
  // The lines joined by CR LF, written a piece at a time rather than
  // joined into a second copy of the text.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const PPLineStore& lines = windowless.run->engine.PPLines;
  std::string piece;
  piece.reserve(kPiece + 64);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) piece += "\r\n";
    if (piece.size() + lines[i].size() > kPiece && !piece.empty()) {
      writeStandardOutput(piece);
      piece.clear();
    }
    if (lines[i].size() > kPiece) {
      writeStandardOutput(lines[i]);
    } else {
      piece += lines[i];
    }
  }
  writeStandardOutput(piece);
  return 0;
}

// The record goes back to --settings FILE when the preview returns it, but
// only over a settings file (or where there was none) and never from the
// quiet path, which returns nothing.
int runPreview(const PPCliOptions& o) {
  PPSettings s = recordOf(o, true);
  std::string text = documentOf(o, s);
  const bool quiet = s.PPQuietMode == 1 || s.PPQuietMode == 2;
  bool writeBack = !o.settingsFile.empty() && !quiet;
  if (writeBack) {
    if (std::string refusal = PPSettingsWriteBackRefusal(o.settingsFile); !refusal.empty()) {
      std::fprintf(stderr, "folioscope: %s\n", refusal.c_str());
      writeBack = false;
    }
  }
  const PPAttachResult printer = printerFor(s);
  std::optional<PPPrintJobResult> job;
  const PPQuietOutcomeScope outcome([&job](const PPPrintJobResult& result) { job = result; });
  {
    const PPWindowCloser closer;
    Folioscope(s, text);
  }
  if (printer != PPAttachResult::Attached) throw CliError{1, PPAttachMessage(printer)};
  if (job && !job->delivered) throw CliError{1, PPJobFailedText(*job, PPLastToolkitMessage())};
  if (writeBack && !PPSaveSettingsFile(s, o.settingsFile))
    throw CliError{1, "cannot write settings file: " + o.settingsFile};
  return 0;
}

}  // namespace

bool PPCommandShowsWindows(const std::string& command) {
  return command.empty() || command == "preview";
}

int PPRunCliCommand(const PPCliOptions& o) {
  try {
    if (o.command == "settings") return runSettings(o);
    if (o.command == "print") return runPrint(o);
    if (o.command == "render") return runRender(o);
    if (o.command == "lines") return runLines(o);
    if (o.command == "preview") return runPreview(o);
    return report({2, "unknown command: " + o.command});
  } catch (const CliError& e) {
    return report(e);
  } catch (const std::exception& e) {
    return report({1, e.what()});
  }
}
