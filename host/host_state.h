// The state of the host window, living as long as the window.
#pragma once

#include <cstdint>
#include <string>

#include "compose/font.h"
#include "dialogs/dialog_handles.h"
#include "dialogs/icons.h"
#include "engine/settings.h"
#include "host/host_paths.h"

struct HostState {
  explicit HostState(HostPaths where) : paths(std::move(where)) {}
  // Ends a window that is still open, which saves the options and settings.
  ~HostState();
  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  HostPaths paths;
  HostFiles files;  // settled at start-up
  PPHandle window = 0;
  PPImageListSlot imageList;
  PPFontSlot font;  // "Tahoma" 10, on the toolbar, the fields, labels and status bar

  PPSettings HostSettings{};
  std::string HostText;
  std::string HostFileName;
  int32_t HostAutoPreview = 0;
  int32_t HostSampleNumber = 0;
};

// The window's control `id`.
PPHandle HostControl(const HostState& host, int id);
