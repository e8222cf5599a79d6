// The host application: a window that holds one document and opens the
// preview for it.
#pragma once

#include <memory>

#include "host/host_paths.h"
#include "host/host_state.h"

// Creates the host window, runs it modally and returns 0 when it has been
// closed. Makes the application object when the program has none yet.
int HostMain();
// The same with the files kept where `paths` says.
int HostMain(const HostPaths& paths);

// Opens the host window without a modal loop (tests drive it from here);
// closing the window or destroying the state ends it and saves its files.
std::unique_ptr<HostState> HostOpenWindow(const HostPaths& paths);
