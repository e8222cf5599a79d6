// The text area and lines per page at 100 %.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// The text area and lines per page at 100 %, with the body font selected on
// the page view; word wrap then measures in that font.
void PPMeasureTextArea(PPEngineState& engine, PPComposeState& draw);
