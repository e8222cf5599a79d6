// Laid-out lines drawn with the toolkit's raw fonts: on every target the
// same glyphs at the layout's positions, scaled to the target's pixels.
#pragma once

#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <vector>

#include "text/line_layout.h"

class QPainter;

// Target pixels per point, across and down.
struct PPTextScale {
  double x = 1, y = 1;
};

// The face's raw font at a pixel size, unhinted; kept for reuse.
QRawFont PPRawFontOf(const PPFace& face, double pixelSize);

struct PPRunDecoration {
  bool underline = false;
  bool strikeOut = false;
};

// Draws the line's runs in the pen's colour, the line's start on the
// baseline at `origin`.
void PPDrawLineLayout(QPainter& painter, const PPLineLayout& layout, QPointF origin,
                      PPTextScale scale);
// The bars of underline and strike-out across `width` target pixels from
// `origin` on the baseline, at the font's own positions and thickness.
std::vector<QRectF> PPDecorationBars(const PPTextFont& font, QPointF origin, double width,
                                     PPTextScale scale, PPRunDecoration decoration);
