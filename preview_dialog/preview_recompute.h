// The recompute path as the preview dialog runs it: the dialog's own steps
// (fitting the page view, the hourglass, composing the page, the toolbar's
// toggles) supplied to PPRecompute.
#pragma once

#include "compose/recompute.h"
#include "preview_dialog/preview_run.h"

// The dialog's steps of `run`.
PPDialogSteps PPDialogStepsOf(PPPreviewRun& run);
// PPRecompute of the run's engine and drawing state with the dialog's steps.
void PPRecompute(PPPreviewRun& run, PPStaleSet stale);
