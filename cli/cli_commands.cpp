#include "cli/cli_commands.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/command_parts.h"
#include "cli/preview_settings.h"
#include "cli/print_command.h"
#include "cli/print_report.h"
#include "cli/settings_text.h"
#include "cli/toolkit_messages.h"
#include "cli/window_closer.h"
#include "printing/printer.h"
#include "printing/printer_attach.h"
#include "output/page_export.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"

namespace {

namespace fs = std::filesystem;

// Whether the preview will find a printer for the record, attached as its
// start attaches one.
PPStatus printerFor(PPSettings s) {
  std::unique_ptr<PPPrinter> printer;
  return PPOpenRecordPrinter(s, {}, printer);
}

int runSettings(const PPCliOptions& o) {
  const PPSettings s = PPCliRecord(o, false);
  if (!o.output.empty()) {
    PPRefuseFolder(o.output);
    if (const PPStatus saved = PPSaveSettingsFile(s, o.output); !saved.ok())
      throw PPCliError{1, "cannot write " + o.output + ": " + saved.error};
    return 0;
  }
  PPCliWrite(PPSettingsText(s));
  return 0;
}

int runRender(const PPCliOptions& o) {
  const std::string ext = fs::path(o.output).extension().string();
  PPStatus (*exporter)(PPComposeState&, const std::string&) = nullptr;
  if (ext == ".png" || ext == ".PNG") exporter = &PPExportPagePngTo;
  if (ext == ".bmp" || ext == ".BMP") exporter = &PPExportPageBmpTo;
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG") exporter = &PPExportPageJpgTo;
  if (!exporter) throw PPCliError{2, "render writes .png, .bmp or .jpg, not " + o.output};
  PPRefuseFolder(o.output);
  PPSettings s = PPCliRecord(o, false);
  std::string text = o.files.empty() ? std::string() : PPCliDocument(o, o.files.front(), s);
  const PPWindowlessRun windowless(s, std::move(text));
  PPPreviewRun* run = windowless.run;
  if (!run) return 1;
  const int32_t pages = run->engine.PPMaxPages;
  if (o.page > pages)
    throw PPCliError{1, "page " + std::to_string(o.page) + " is beyond the last page, " +
                          std::to_string(pages)};
  run->engine.PPCurrentPage = o.page;
  PPComposePage(*run);
  PPForgetToolkitMessage();
  if (const PPStatus written = exporter(run->draw, o.output); !written.ok()) {
    const std::string toolkit = PPLastToolkitMessage();
    throw PPCliError{1, "cannot write " + o.output + ": " + written.error +
                            (toolkit.empty() ? "" : " (" + toolkit + ")")};
  }
  return 0;
}

int runPrinters() {
  std::string names;
  for (const std::string& name : PPPrinter::availableNames()) names += name + "\n";
  PPCliWrite(names);
  return 0;
}

int runLines(const PPCliOptions& o) {
  PPSettings s = PPCliRecord(o, false);
  std::string text = o.files.empty() ? std::string() : PPCliDocument(o, o.files.front(), s);
  const PPWindowlessRun windowless(s, std::move(text));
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
      PPCliWrite(piece);
      piece.clear();
    }
    if (lines[i].size() > kPiece) {
      PPCliWrite(lines[i]);
    } else {
      piece += lines[i];
    }
  }
  PPCliWrite(piece);
  return 0;
}

// The record goes back to --settings FILE when the preview returns it, but
// only over a settings file (or where there was none) and never from the
// quiet path, which returns nothing.
int runPreview(const PPCliOptions& o) {
  PPSettings s = PPCliRecord(o, true);
  std::string text = o.files.empty() ? std::string() : PPCliDocument(o, o.files.front(), s);
  const bool quiet = s.PPQuietMode == 1 || s.PPQuietMode == 2;
  bool writeBack = !o.settingsFile.empty() && !quiet;
  if (writeBack) {
    if (std::string refusal = PPSettingsWriteBackRefusal(o.settingsFile); !refusal.empty()) {
      std::fprintf(stderr, "folioscope: %s\n", refusal.c_str());
      writeBack = false;
    }
  }
  const PPStatus printer = printerFor(s);
  std::optional<PPPrintJobResult> job;
  const PPQuietOutcomeScope outcome([&job](const PPPrintJobResult& result) { job = result; });
  {
    const PPWindowCloser closer;
    Folioscope(s, text);
  }
  if (!printer.ok()) throw PPCliError{1, printer.error};
  if (job && !job->status.ok()) throw PPCliError{1, PPJobFailedText(*job, PPLastToolkitMessage())};
  if (writeBack) {
    if (const PPStatus saved = PPSaveSettingsFile(s, o.settingsFile); !saved.ok())
      throw PPCliError{1, "cannot write settings file: " + o.settingsFile + ": " + saved.error};
  }
  return 0;
}

}  // namespace

bool PPCommandShowsWindows(const std::string& command) {
  return command.empty() || command == "preview";
}

int PPRunCliCommand(const PPCliOptions& o) {
  try {
    const PPPaperChoiceScope paper(o.paper);
    if (o.command == "settings") return runSettings(o);
    if (o.command == "printers") return runPrinters();
    if (o.command == "print") return PPRunPrintCommand(o);
    if (o.command == "render") return runRender(o);
    if (o.command == "lines") return runLines(o);
    if (o.command == "preview") return runPreview(o);
    return PPReportCliError({2, "unknown command: " + o.command});
  } catch (const PPCliError& e) {
    return PPReportCliError(e);
  } catch (const std::exception& e) {
    return PPReportCliError({1, e.what()});
  }
}
