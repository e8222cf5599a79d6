// State of one page setup dialog: the preview run it edits, the dialog and
// the working copy of the record that its controls edit.
#pragma once

#include "engine/settings.h"
#include "preview_dialog/preview_run.h"

struct PPSetupState {
  PPPreviewRun* run = nullptr;
  PPHandle dialog = 0;
  // Becomes the run's record only through PPApplySetup.
  PPSettings PPSetupCopy{};
};
