// What the host window's toolbar commands do.
#pragma once

#include <string>

#include "host/host_state.h"

// The toolbar command `commandWord` (only its low 16 bits count); other
// numbers do nothing.
void HostCommand(HostState& host, int commandWord);

// Opens the preview for the text box's document: with quietMode 2 the pages
// of the quiet range print without it. The record comes back into
// HostSettings; a changed file name is then asked about.
void HostPreview(HostState& host, int32_t quietMode);
// The next sample into the text box, with no file name.
void HostNextSample(HostState& host);
// The open-file dialog; a chosen file is loaded and named in the status bar.
void HostOpenFile(HostState& host);
// HostFileName's text (empty when it can't be read) into the text box.
void HostLoadFile(HostState& host);
// Quiet mode 0, the parent window, the quiet range from its fields and the
// text box's document into the record and HostText; nothing else.
void HostUpdateSettings(HostState& host);
// When the record's file name differs from HostFileName, asks which to keep.
void HostSyncFileName(HostState& host);
// The status bar shows HostFileName, or "<no filename specified>".
void HostShowFileName(HostState& host);

// "Folioscope Demo  v5.12", and the same followed by the graphics-object count.
std::string HostCaption();
std::string HostCountCaption();
