/*
 * Wraps the dialog's own work in callbacks and hands them, with the run's engine and drawing
 * state, to the general PPRecompute.
 */
#include "preview_dialog/preview_recompute.h"

#include "dialogs/dialog_window.h"
#include "dialogs/user_feedback.h"
#include "engine/pagination.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_menus.h"

PPDialogSteps PPDialogStepsOf(PPPreviewRun& run) {
  // The callbacks keep this pointer, so the run must outlive the returned steps.
  PPPreviewRun* r = &run;
  PPDialogSteps steps;
  steps.fitView = [r] { PPFitPageView(*r); };
  steps.aroundPages = [r](const std::function<void()>& divide) {
    // Both scopes last until divide has returned.
    const PPWaitPointerScope waiting;
    // A long division keeps the dialog painted under the hourglass.
    const PPPaginationProgressScope progress([r](double) { PPRepaintDialogNow(r->ui.dialog); });
    PPReadClientSize(*r);
    divide();
  };
  steps.composePage = [r] { PPComposePage(*r); };
  steps.syncToggles = [r] { PPSyncToggleStates(*r); };
  return steps;
}

void PPRecompute(PPPreviewRun& run, PPStaleSet stale) {
  PPRecompute(run.engine, run.draw, stale, PPDialogStepsOf(run));
}
