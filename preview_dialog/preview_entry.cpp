#include "preview_dialog/preview_entry.h"

#include <memory>

#include "compose/run_printer.h"
#include "compose/run_warmup.h"
#include "dialogs/application.h"
#include "dialogs/dialog_window.h"
#include "dialogs/message_box.h"
#include "dialogs/translation.h"
#include "engine/pagination.h"
#include "output/print_job.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_layout.h"
#include "preview_dialog/preview_recompute.h"
#include "preview_dialog/printer_note.h"
#include "text/face_choice.h"

namespace {

std::unique_ptr<PPPreviewRun> current;

// Made on first use, so that it outlives every scope that sets it.
PPQuietProgress& quietProgress() {
  static PPQuietProgress progress;
  return progress;
}

PPQuietOutcome& quietOutcome() {
  static PPQuietOutcome outcome;
  return outcome;
}

PPDialogProc procOf(PPPreviewRun& run) {
  PPPreviewRun* r = &run;
  return [r](PPHandle, const PPDialogEvent& event) { return PPPreviewDialogProc(*r, event); };
}

// Ends a run whose dialog never showed: what its end would release, then
// the dialog itself.
void endUnshown(PPPreviewRun& run) {
  PPCloseRun(run);
  PPEndDialog(run.ui.dialog);
}

// Ends a run that cannot start, its cause in a message box.
void refuseStart(PPPreviewRun& run, const std::string& cause, const std::string& title) {
  PPMessageBox(run.ui.dialog, cause, title, PPMessageButtons::Ok, PPMessageIcon::Exclamation);
  endUnshown(run);
  current.reset();
}

}  // namespace

PPPreviewRun* PPCurrentRun() { return current.get(); }

PPPreviewRun* PPStartPreviewRun(const PPSettings& settings, PPSharedText text) {
  current = std::make_unique<PPPreviewRun>();
  PPPreviewRun& run = *current;
  PPEngineState& e = run.engine;
  PPComposeState& d = run.draw;
  e.settings = settings;
  e.PPDocText = std::move(text);
  PPRunWarmup warmup(e, d);
  // A quiet run prints without showing its dialog: it builds none.
  const bool quiet = e.settings.PPQuietMode == 1 || e.settings.PPQuietMode == 2;
  if (!quiet) PPCreatePreviewDialog(run);
  e.PPCurrentPage = 1;
  PPRecompute(e, d, PPStale::Images);  // the pictures are ready before the page view
  if (!quiet) PPBuildPageView(run);

  const PPStatus attached = PPAttachPrinter(e, d);
  warmup.finishWords();
  if (!attached.ok()) {
    refuseStart(run, attached.error, PPTr(kPPAttachTitle));
    return nullptr;
  }
  // Without a face for the body font every page would come out blank.
  const PPStatus face =
      PPFindFace(PPReadText(e.settings.PPBodyFontName), e.settings.PPBodyFontStyle);
  if (!face.ok()) {
    refuseStart(run, face.error, "Folioscope");
    return nullptr;
  }
  if (!quiet) PPShowPrinterNote(run);
  // The page view was just built to fit the client area, which is only
  // read; nothing shows yet, so no hourglass. A quiet run never shows its
  // dialog, so its first page is not drawn for the screen.
  PPDialogSteps steps = PPDialogStepsOf(run);
  steps.fitView = [&run] { PPReadClientSize(run); };
  steps.aroundPages = {};
  PPRecompute(e, d,
              PPStale::Metrics | PPStale::Bands | PPStale::PrintFonts | PPStale::View |
                  PPStale::ScreenFonts | PPStale::Pages |
                  (quiet ? PPStaleSet{} : PPStaleSet{PPStale::Page}),
              steps);
  return &run;
}

void PPOpenPreviewDialog(PPPreviewRun& run) { PPOpenDialog(run.ui.dialog, procOf(run)); }

void PPShowPreviewDialog(PPPreviewRun& run) { PPShowModal(run.ui.dialog, procOf(run)); }

void PPFinishPreviewRun(PPSettings& settings, std::string& text) {
  if (!current) return;
  settings = current->engine.settings;
  text = PPJoinLines(current->engine.PPLines);
  current.reset();
}

void PPDiscardPreviewRun() {
  if (current && PPWidget(current->ui.dialog)) endUnshown(*current);
  current.reset();
}

PPQuietProgressScope::PPQuietProgressScope(PPQuietProgress progress)
    : value_(quietProgress(), std::move(progress)) {}

PPQuietOutcomeScope::PPQuietOutcomeScope(PPQuietOutcome outcome)
    : value_(quietOutcome(), std::move(outcome)) {}

void Folioscope(PPSettings& settings, std::string& text) {
  if (current) return;  // one run at a time: the entry is not entered again
  // A program that embeds the preview without being a Qt program of its own
  // gets the application object here; without a display, the quiet path
  // prints on the offscreen platform.
  PPEnsureApplication(settings.PPQuietMode == 1 || settings.PPQuietMode == 2);
  PPPreviewRun* run = PPStartPreviewRun(settings, text);
  if (!run) return;
  const int32_t mode = run->engine.settings.PPQuietMode;
  if (mode == 1 || mode == 2) {
    // Every page, whichever of the two: the quiet range is not consulted.
    PPPrintJobRequest request;
    request.scope = PPPrintAll;
    request.progress = quietProgress();
    const PPPrintJobResult job = PPPrintJob(run->engine, run->draw, request);
    if (quietOutcome()) quietOutcome()(job);
    PPDiscardPreviewRun();
    return;
  }
  PPShowPreviewDialog(*run);
  PPFinishPreviewRun(settings, text);
}
