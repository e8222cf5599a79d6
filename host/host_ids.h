// Ids of the host window's controls and commands, and its posted messages.
#pragma once

enum HostId : int {
  HostIdToolbar = 500,
  HostIdTextBox = 501,
  HostIdStatusBar = 502,
  HostIdQuietFrom = 503,
  HostIdQuietTo = 504,
  HostIdRangeLabel = 505,
  HostIdSampleLabel = 506,
  HostIdOpen = 507,
  HostIdPreview = 508,
  HostIdSample = 509,
  HostIdQuiet = 510,
  HostIdAutoPreview = 511,
  HostIdHelp = 512,
};

// Posted to the window: open the preview (the first user message, 1024, plus 500).
constexpr int kHostMsgPreview = 1524;
// Posted to the window: leave nothing selected in the text box.
constexpr int kHostMsgSelectNothing = 1525;
