// The printer page: the current page drawn on the attached printer's current
// page, in printer pixels on the printable area, with the nominal fonts.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// Frame, text rectangle, background image, date and time, header, footer,
// guides and body, in that order. It neither starts nor ends the page.
void PPComposePrinterPage(PPEngineState& engine, PPComposeState& draw);
