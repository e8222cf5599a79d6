// The page setup dialog's event handling: filling on init, the pickers and
// the three buttons, and the unsaved-changes question of the close box.
#pragma once

#include "dialogs/dialog_events.h"
#include "page_setup/setup_state.h"

// 1 keeps the dialog open on a close request (the question's Cancel); 0 otherwise.
int PPSetupEventProc(PPSetupState& setup, const PPDialogEvent& event);

// One control's command by its id; other numbers do nothing.
void PPRunSetupCommand(PPSetupState& setup, int id);
