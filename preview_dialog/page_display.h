// The page view's contents: placement of the page for the zoom level, the
// two-page view, the captions, drag scrolling and the properties box.
#pragma once

#include <QPoint>
#include <string>

#include "preview_dialog/preview_run.h"

// Reads the dialog's client size, less the status bar when one shows, into
// the drawing state.
void PPReadClientSize(PPPreviewRun& run);
// The page view fills the client area below the toolbar strip.
void PPFitPageView(PPPreviewRun& run);
// Placement, the page (and the next one at zoom level 2), then the redraw,
// the page field and the dialog caption.
void PPComposePage(PPPreviewRun& run);

// "Folioscope   v5.12          Page 3 of  10" for page 3 of 10.
std::string PPPageCaption(int32_t page, int32_t pages);

// Drag scrolling from the strip above the page view: a press stores the
// anchor; a move with any button or modifier held pulls the page along.
void PPDragStart(PPPreviewRun& run, QPoint client);
void PPDragMove(PPPreviewRun& run, QPoint client, int keys);

// The properties text: entries of a line break, a label, a tab and a
// value, with an empty line between groups.
std::string PPPropertiesText(const PPPreviewRun& run);
void PPShowProperties(PPPreviewRun& run);
