// The page setup dialog as the preview's "Settings" command opens it.
#pragma once

#include "page_setup/setup_state.h"

// Creates the dialog, runs it modally and, once it has ended by whatever
// path, brings the preview's toggle buttons and zoom menu in step with the
// record.
void PPShowSetupDialog(PPPreviewRun& run);

// Creates the dialog and opens it without a modal loop; `setup` must
// outlive it. For driving the dialog from outside (tests, screenshots).
void PPOpenSetupDialog(PPSetupState& setup, PPPreviewRun& run);

// Makes PPShowSetupDialog what the preview's "Settings" command runs.
void PPRegisterPageSetup();
