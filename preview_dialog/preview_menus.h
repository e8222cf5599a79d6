// The zoom menu, the page menu, the keyboard accelerators, and the toggle
// buttons and zoom check mark kept in step with the record.
#pragma once

#include <vector>

#include "dialogs/accelerators.h"
#include "preview_dialog/preview_run.h"

// The 22 accelerators of the preview, in the order of their table.
const std::vector<PPAccelerator>& PPPreviewAccelerators();

// The menus show the keys of the accelerators beside the items of their
// commands.
void PPBuildZoomMenu(PPPreviewRun& run);
// The page menu's items, then a submenu of the commands that have no item
// of their own: those of the toolbar, with the zoom menu, and those reached
// by keys only. Needs the zoom menu.
void PPBuildPageMenu(PPPreviewRun& run);
void PPMakeAccelerators(PPPreviewRun& run);
void PPSyncToggleStates(PPPreviewRun& run);
