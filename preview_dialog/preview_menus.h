// The zoom menu, the page menu, the keyboard accelerators, and the toggle
// buttons and zoom check mark kept in step with the record.
#pragma once

#include "preview_dialog/preview_run.h"

void PPBuildZoomMenu(PPPreviewRun& run);
void PPBuildPageMenu(PPPreviewRun& run);
void PPMakeAccelerators(PPPreviewRun& run);
void PPSyncToggleStates(PPPreviewRun& run);
