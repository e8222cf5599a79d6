// The printer page: a page of the document drawn on the attached printer's
// current page, in printer pixels on the printable area, with the nominal
// fonts.
#pragma once

#include <cstdint>
#include <functional>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// Frame, text rectangle, background image, date and time, header, footer,
// guides and body, in that order. It neither starts nor ends the page.
void PPComposePrinterPage(PPEngineState& engine, PPComposeState& draw, int32_t page);

// Pages `first` to `last` as PPComposePrinterPage draws them, each followed
// by a form feed, composed on the worker threads a batch at a time and added
// to the printer's document in order: the same document as one page after
// another. `before(page)` is called on this thread before each page is
// composed. What the pages leave comes out as composed one after another: the
// clock read once per page, the last page's printer frame, and the printer's
// drawing state as the last page leaves it (the guides' pen carried from page
// to page). With a recorder on the surface, the pages are drawn one after
// another on it.
void PPComposePrinterPages(PPEngineState& engine, PPComposeState& draw, int32_t first,
                           int32_t last, const std::function<void(int32_t)>& before);
