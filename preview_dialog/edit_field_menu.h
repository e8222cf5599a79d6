// The edit menu of the text fields: Copy, Cut, Paste and Delete, shown on a
// right click or the menu key instead of the toolkit's own, so that the
// request does not reach the page menu.
#pragma once

#include "preview_dialog/preview_run.h"

// Builds the edit menu and gives the From and To fields their edit menu.
void PPSubclassRangeFields(PPPreviewRun& run);
// Gives a text field of any dialog of the run the same edit menu; its
// commands arrive at the preview dialog.
void PPInstallEditFieldMenu(PPPreviewRun& run, PPHandle field);
// The fields' own handling again.
void PPRestoreRangeFields(PPPreviewRun& run);
