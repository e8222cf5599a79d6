// What the placement of the page on the view reads: the view's inputs, the
// scroll bar widths and the preview width for the zoom level.
#pragma once

#include <QSize>
#include <cstdint>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

PPViewInputs PPViewOf(const PPEngineState& engine, const PPComposeState& draw);

// Scroll bar widths: the bar's width while the page view shows the bar
// for its canvas (wider, taller than its visible area), else 0.
int32_t PPScrollBarWidthIfWider(const PPComposeState& draw);
int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw);
// The same for a canvas of `size`: the widths (sx, sy) that the placement
// subtracts when it asks for that canvas.
QSize PPScrollBarWidthsFor(const PPComposeState& draw, QSize size);

// Sets PPPreviewW for the zoom level.
void PPPreviewWidth(PPEngineState& engine, PPComposeState& draw);
