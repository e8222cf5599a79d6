// Pieces of a page: image fitting, title placement and text measures.
#pragma once

#include <QRectF>
#include <string>

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "engine/placeholders.h"

// A band image's size fitted into its container box: scaled, proportions
// kept, until it touches the box's width or height. Empty when either size
// is not a positive finite number.
QSizeF PPFitIntoBox(double imageW, double imageH, double boxW, double boxH);

// What the titles of the page being composed stand for.
PPTitleContext PPTitleContextOf(const PPEngineState& engine, const PPComposeState& draw,
                                int32_t page);

// Stretches a band bitmap's source (0, 0) to (bw - 1, bh - 1) onto `dest`,
// half-toned, with a black frame around `dest` when asked.
void PPDrawBandImage(PPSurface& s, const PPBitmap& bitmap, const QRectF& dest, bool border);
// Prints `text` with its top left at (x, y).
void PPPrintAt(PPSurface& s, double x, double y, std::string_view text);

// The lines a band's titles are placed by: the left and right margins and
// the centre line.
struct PPTitleLines {
  double xl, xr, cx;
};
// Header titles in the selected font: the left one at the left margin and
// the right one ending at the right margin, both on `top`; the centre one
// centred on `centreTop`.
void PPDrawHeaderTitles(PPSurface& s, PPConstBand band, const PPTitleContext& ctx,
                        const PPTitleLines& at, double top, double centreTop);
// Footer titles standing on `bottom` by the left title's height; no centre
// title with a natural-size image.
void PPDrawFooterTitles(PPSurface& s, PPConstBand band, const PPTitleContext& ctx,
                        const PPTitleLines& at, double bottom);

// Text width and height in the selected font, rounded.
int PPRoundedWidth(const PPSurface& s, const std::string& text);
int PPRoundedHeight(const PPSurface& s, const std::string& text);
