// The attached printer's metrics.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// Paper size, resolution and dead zones of the attached printer, in the
// orientation set; the record's paper size follows. Nothing without a printer.
void PPReadPrinterMetrics(PPEngineState& engine, PPComposeState& draw);
