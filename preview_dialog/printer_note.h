// The status bar along the preview's bottom edge, there only while it has a
// note: that the print server did not answer, or that its client library
// could not be loaded, so the pages are shown for the built-in printer.
#pragma once

#include <string>

#include "preview_dialog/preview_run.h"

// The note for the run's printer; empty when there is none.
std::string PPPrinterNoteText(const PPPreviewRun& run);
// Shows the run's note in the status bar, made on first need, or hides the
// bar when there is none; the page view is fitted again when the bar comes
// or goes.
void PPShowPrinterNote(PPPreviewRun& run);
// The height the shown status bar takes from the client area, else 0.
int PPStatusBarHeight(const PPPreviewRun& run);
