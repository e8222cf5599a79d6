// What the placement of the page on the view reads: the view's inputs, the
// scroll bar widths and the preview width for the zoom level.
#pragma once

#include <cstdint>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

PPViewInputs PPViewOf(const PPEngineState& engine, const PPComposeState& draw);

// Scroll bar widths that the placement subtracts, from the page view's
// canvas and visible sizes.
int32_t PPScrollBarWidthIfWider(const PPComposeState& draw);
int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw);

// Sets PPPreviewW for the zoom level.
void PPPreviewWidth(PPEngineState& engine, PPComposeState& draw);
