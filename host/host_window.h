// The host window: its controls and toolbar, start-up and event handling.
#pragma once

#include <string>

#include "dialogs/dialog_events.h"
#include "host/host_state.h"

// Creates the window, hidden, with the toolbar (HostBuildToolbar) and then
// the controls 506, 501, 505, 503, 504 and 502. Gives its handle.
PPHandle HostCreateWindow(HostState& host);
// The image list and the toolbar 500 with its seven buttons.
void HostBuildToolbar(HostState& host);

// The window's callback; start-up runs on Init, the files are saved on Destroy.
int HostDialogProc(HostState& host, const PPDialogEvent& event);
PPDialogProc HostProcOf(HostState& host);

// Start-up: "tempfiles", the settings record, the options, the AutoPreview
// button, the font, the document, the status bar and, with AutoPreview on,
// the preview posted to open once the window runs.
void HostStartUp(HostState& host);

// The tooltip of a toolbar command, empty for any other id.
std::string HostToolTipText(int id);
