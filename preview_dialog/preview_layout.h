// The preview dialog's window, toolbar, fields and page view.
#pragma once

#include <cstdint>
#include <string>

#include "preview_dialog/preview_run.h"

// The dialog at the record's position and client size, its page and range
// fields, and the toolbar with its zoom menu. Not yet shown.
void PPCreatePreviewDialog(PPPreviewRun& run);
// The image list, the toolbar's 24 buttons and the zoom menu.
void PPBuildToolbar(PPPreviewRun& run);
// The zoom button again, captioned with the word of the zoom level in force.
void PPRefreshZoomButton(PPPreviewRun& run);
// Lays the page field and the range fields over their placeholder buttons
// as the toolbar has laid them out.
void PPPlaceFieldsOverPlaceholders(PPPreviewRun& run);
// The page view below the toolbar strip, the drawing target, the screen's
// pixels per inch and the page menu.
void PPBuildPageView(PPPreviewRun& run);

// The tooltip of a toolbar command, in the user's language; empty for any
// other number.
std::string PPToolTipText(int32_t id);
