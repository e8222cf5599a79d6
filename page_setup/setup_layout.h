// The page setup dialog's window and controls, and their filling when the
// dialog starts.
#pragma once

#include "page_setup/setup_state.h"

// Copies the run's record into the working copy and creates the dialog
// over the preview dialog with its 72 controls, the text boxes showing
// their fields. Not yet shown.
void PPCreateSetupDialog(PPSetupState& setup, PPPreviewRun& run);

// On the dialog's init: the edit menu on the boxes 5026 to 5045, the small
// and bold fonts, the check states and the two colour swatches.
void PPFillSetupControls(PPSetupState& setup);

// The swatch shows `colour` (0x00BBGGRR) as its background.
void PPShowSwatchColour(PPSetupState& setup, int swatchId, int32_t colour);
