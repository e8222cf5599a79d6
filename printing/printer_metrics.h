// The attached printer's metrics.
#pragma once

#include "engine/engine_state.h"
#include "printing/printer.h"

// Paper size, resolution and dead zones of `printer`, in the orientation
// set; the record's paper size follows. Nothing without a printer.
void PPReadPrinterMetrics(PPEngineState& engine, const PPPrinter* printer);
