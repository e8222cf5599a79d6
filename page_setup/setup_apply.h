// Reading the page setup dialog back into its working copy, and committing
// the working copy to the preview run.
#pragma once

#include "page_setup/setup_state.h"

// Every bound control into its field of the working copy; the colour and
// font fields, which no control shows, keep what the pickers put there.
void PPReadSetupControls(PPSetupState& setup);

// The controls read back, a newly named document file read, the working
// copy made the run's record, and everything that follows it rebuilt:
// fonts, images, orientation, metrics, band heights, the page division,
// the toggle states and the page.
void PPApplySetup(PPSetupState& setup);
