#include "cli/cli_commands.h"

#include <exception>
#include <new>
#include <optional>

#include "cli/command_parts.h"
#include "cli/cups_notice.h"
#include "cli/exit_status.h"
#include "cli/preview_settings.h"
#include "cli/print_command.h"
#include "cli/print_report.h"
#include "cli/settings_text.h"
#include "cli/standard_output.h"
#include "cli/toolkit_messages.h"
#include "cli/window_closer.h"
#include "engine/temporary_file.h"
#include "printing/cups_server.h"
#include "printing/printer.h"
#include "printing/printer_attach.h"
#include "printing/printer_offers.h"
#include "output/page_export.h"
#include "text/face_choice.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"

namespace {

// Whether the preview will find a printer for the record, attached as its
// start attaches one.
PPStatus printerFor(PPSettings s) {
  std::unique_ptr<PPPrinter> printer;
  return PPOpenRecordPrinter(s, {}, printer);
}

PPStatus runSettings(const PPCliOptions& o) {
  PPSettings s;
  if (PPStatus record = PPCliRecord(o, false, s); !record.ok()) return record;
  if (o.output.empty()) return PPWriteStandardOutput(PPSettingsText(s));
  if (PPStatus folder = PPRefuseFolder(o.output); !folder.ok()) return folder;
  PPEndOnBrokenPipe();
  if (const PPStatus saved = PPSaveSettingsFile(s, PPOutputTarget(o.output)); !saved.ok())
    return PPStatus::failure("cannot write " + PPShownOutput(o.output) + ": " + saved.error);
  return PPStatus::success();
}

// The record and the document of a command that lays out one FILE.
PPStatus recordAndDocument(const PPCliOptions& o, PPSettings& s, PPSharedText& text) {
  if (PPStatus record = PPCliRecord(o, false, s); !record.ok()) return record;
  if (o.files.empty()) return PPStatus::success();
  return PPCliDocument(o, o.files.front(), s, text);
}

using Exporter = PPStatus (*)(PPComposeState&, const std::string&);

Exporter exporterOf(PPImageKind kind) {
  switch (kind) {
    case PPImageKind::Png: return &PPExportPagePngTo;
    case PPImageKind::Bmp: return &PPExportPageBmpTo;
    case PPImageKind::Jpeg: return &PPExportPageJpgTo;
  }
  return &PPExportPagePngTo;
}

// Says in one line that the pages are laid out for the built-in printer
// when the print server did not answer.
void sayServerSilent() {
  if (const PPStatus server = PPPrintServerSilence(); !server.ok())
    PPWriteCliLine(server.error + ": laid out for " + kPPPdfPrinterName);
}

PPStatus runRender(const PPCliOptions& o) {
  if (PPStatus folder = PPRefuseFolder(o.output); !folder.ok()) return folder;
  PPSettings s;
  PPSharedText text;
  if (PPStatus start = recordAndDocument(o, s, text); !start.ok()) return start;
  const PPWindowlessRun windowless(s, std::move(text));
  PPPreviewRun* run = windowless.run;
  if (!run) return windowless.status();
  sayServerSilent();
  const int32_t pages = run->engine.PPMaxPages;
  if (o.page > pages)
    return PPStatus::failure("page " + std::to_string(o.page) + " is beyond the last page, " +
                             std::to_string(pages));
  run->engine.PPCurrentPage = o.page;
  PPComposePage(*run);
  PPForgetToolkitMessage();
  PPEndOnBrokenPipe();
  const std::string target = PPOutputTarget(o.output);
  if (const PPStatus written = exporterOf(o.image)(run->draw, target); !written.ok()) {
    const std::string toolkit = PPLastToolkitMessage();
    return PPStatus::failure("cannot write " + PPShownOutput(o.output) + ": " + written.error +
                             (toolkit.empty() ? "" : " (" + toolkit + ")"));
  }
  return windowless.status();
}

// The paper sizes of the printer `name`, one a line, as -M takes them.
PPStatus writePapers(const std::string& name) {
  if (name == kPPPdfPrinterName && PPPdfPrinterHidden())
    return PPStatus::failure("printer not available: " + name);
  const PPPrinterOffer offer = PPOfferOf(name);
  if (PPStatus missing = PPCupsLibraryFailure(); !missing.ok()) return missing;
  if (!offer.error.empty()) return PPStatus::failure(offer.error);
  std::string lines;
  for (const std::string& paper : offer.papers) lines += paper + "\n";
  return PPWriteStandardOutput(lines);
}

// Each printer, the default first, with its state after a tab; with -P, that
// printer's paper sizes. A server that cannot be asked is the failure.
PPStatus runPrinters(const PPCliOptions& o) {
  if (!o.printer.empty()) return writePapers(o.printer);
  const PPQueueList queues = PPListQueues();
  if (PPStatus missing = PPCupsLibraryFailure(); !missing.ok()) return missing;
  if (!queues.error.empty()) return PPStatus::failure(queues.error);
  std::string lines;
  for (const PPPrinterState& p : PPPrinterStates(queues)) lines += p.name + "\t" + p.state + "\n";
  return PPWriteStandardOutput(lines);
}

// The lines joined by CR LF, written a piece at a time rather than joined
// into a second copy of the text.
PPStatus writeLines(const PPLineStore& lines) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string piece;
  piece.reserve(kPiece + 64);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) piece += "\r\n";
    if (piece.size() + lines[i].size() > kPiece && !piece.empty()) {
      if (PPStatus written = PPWriteStandardOutput(piece); !written.ok()) return written;
      piece.clear();
    }
    if (lines[i].size() > kPiece) {
      if (PPStatus written = PPWriteStandardOutput(lines[i]); !written.ok()) return written;
    } else {
      piece += lines[i];
    }
  }
  return PPWriteStandardOutput(piece);
}

PPStatus runLines(const PPCliOptions& o) {
  PPSettings s;
  PPSharedText text;
  if (PPStatus start = recordAndDocument(o, s, text); !start.ok()) return start;
  const PPWindowlessRun windowless(s, std::move(text));
  if (!windowless.run) return windowless.status();
  sayServerSilent();
  if (PPStatus written = writeLines(windowless.run->engine.PPLines); !written.ok()) return written;
  return windowless.status();
}

// Whether the record may go back to --settings FILE when the preview
// returns it: only over a settings file (or where there was none) and never
// from the quiet path, which returns nothing.
bool writesBack(const PPCliOptions& o, const PPSettings& s) {
  const bool quiet = s.PPQuietMode == 1 || s.PPQuietMode == 2;
  if (o.settingsFile.empty() || quiet) return false;
  const std::string refusal = PPSettingsWriteBackRefusal(o.settingsFile);
  if (refusal.empty()) return true;
  PPWriteCliLine(refusal);
  return false;
}

PPStatus runPreview(const PPCliOptions& o) {
  // Taken before the record is read: a change from here on keeps the file
  // from being written over.
  const PPSettingsFileState read = PPSettingsFileStateOf(o.settingsFile);
  PPSettings s;
  if (PPStatus record = PPCliRecord(o, true, s); !record.ok()) return record;
  std::string text;
  if (!o.files.empty()) {
    PPSharedText document;
    if (PPStatus got = PPCliDocument(o, o.files.front(), s, document); !got.ok()) return got;
    text = std::move(document).release();
  }
  const bool writeBack = writesBack(o, s);
  // What keeps the run from starting, as its message box says it.
  const PPStatus printer = printerFor(s);
  const PPStatus face = PPFindFace(PPReadText(s.PPBodyFontName), s.PPBodyFontStyle);
  std::optional<PPPrintJobResult> job;
  const PPQuietOutcomeScope outcome([&job](const PPPrintJobResult& result) { job = result; });
  {
    const PPWindowCloser closer;
    Folioscope(s, text);
  }
  if (!printer.ok()) return printer;
  if (!face.ok()) return face;
  if (job && !job->status.ok())
    return PPStatus::failure(PPJobFailedText(*job, PPLastToolkitMessage()));
  if (!writeBack) return PPStatus::success();
  return PPWriteSettingsBack(s, o.settingsFile, read);
}

// The command of that name, other than print.
PPStatus (*commandNamed(const std::string& name))(const PPCliOptions&) {
  if (name == "settings") return &runSettings;
  if (name == "printers") return &runPrinters;
  if (name == "render") return &runRender;
  if (name == "lines") return &runLines;
  if (name == "preview") return &runPreview;
  return nullptr;
}

}  // namespace

bool PPCommandShowsWindows(const std::string& command) {
  return command.empty() || command == "preview";
}

int PPRunCliCommand(const PPCliOptions& o) {
  try {
    const PPPaperChoiceScope paper(o.paper);
    PPStatus (*command)(const PPCliOptions&) = commandNamed(o.command);
    if (o.command != "print" && !command)
      return PPExitStatus(PPStatus::failure("unknown command: " + o.command), kPPExitUsage);
    const int status = command ? PPExitStatus(command(o)) : PPRunPrintCommand(o);
    // A command that went on without the print queues says why, once.
    PPSayCupsLibraryMissing();
    return status;
  } catch (const std::bad_alloc&) {
    return PPExitStatus(PPStatus::failure("out of memory"));
  } catch (const std::exception& e) {
    return PPExitStatus(PPStatus::failure(e.what()));
  }
}
