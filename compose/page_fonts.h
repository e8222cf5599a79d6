// The fonts of the page: nominal sizes for measuring and printing, sizes
// scaled to the zoom for the page view.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

void PPBuildPrintFonts(PPEngineState& engine, PPComposeState& draw);
// Sets PPPreviewW for the zoom level, then builds the screen fonts scaled to
// it and writes their sizes into the record.
void PPBuildScreenFonts(PPEngineState& engine, PPComposeState& draw);
