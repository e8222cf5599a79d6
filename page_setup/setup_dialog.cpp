/*
 * Runs the page setup dialog over a working state that lives outside the window, with one event
 * handler for both the modal and the non-modal way of opening it.
 */
#include "page_setup/setup_dialog.h"

#include "dialogs/dialog_window.h"
#include "page_setup/setup_events.h"
#include "page_setup/setup_layout.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_menus.h"

namespace {

PPDialogProc procOf(PPSetupState& setup) {
  // The handler keeps this bare pointer, so the state must neither move nor end while the dialog
  // can still send events.
  PPSetupState* s = &setup;
  return [s](PPHandle, const PPDialogEvent& event) { return PPSetupEventProc(*s, event); };
}

}  // namespace

void PPShowSetupDialog(PPPreviewRun& run) {
  PPSetupState setup;
  PPCreateSetupDialog(setup, run);
  PPShowModal(setup.dialog, procOf(setup));
  PPSyncToggleStates(run);
}

void PPOpenSetupDialog(PPSetupState& setup, PPPreviewRun& run) {
  PPCreateSetupDialog(setup, run);
  PPOpenDialog(setup.dialog, procOf(setup));
}

void PPRegisterPageSetup() {
  // For the rest of the program's life.
  static const PPSettingsCommandScope registration(&PPShowSetupDialog);
}
