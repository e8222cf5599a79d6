// The options file: window placement, file name, AutoPreview and sample
// number, in the section "All".
#pragma once

#include "host/host_state.h"

enum class HostOptionsAction { Get, Save };

// Get: places and sizes the window and reads the file name, AutoPreview and
// the sample number, each missing key giving its default. Save: writes the
// placement unless the window is minimized or maximized (those keys then
// keep their values), then always the other three.
void HostOptions(HostState& host, HostOptionsAction action);
