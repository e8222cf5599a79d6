// The preview page: a page drawn on the page view within the page rectangle
// that the placement set, as a sheet of paper with its shadow.
#pragma once

#include <cstdint>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// Text rectangle, shadow, paper, background image, date and time, header,
// footer, body and guides, in that order.
void PPDrawPreviewPage(PPEngineState& engine, PPComposeState& draw, int32_t page);
