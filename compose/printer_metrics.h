// Attaching the printer, reading its metrics, building the fonts and
// measuring the text area at 100 %.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

enum class PPAttachResult { Attached, PrintersNotAvailable, PrinterNotAvailable };

extern const char* const kPPAttachTitle;  // "Attaching to Printer"
// The message for a failed attach, or null when it succeeded.
const char* PPAttachMessage(PPAttachResult result);

// Opens the record's printer, or the default one when that fails or none is
// named, stores its name in the record and sets the record's orientation.
// The printer that was attached before is closed first.
PPAttachResult PPAttachPrinter(PPEngineState& run, PPComposeState& draw);

// Paper size, resolution and dead zones of the attached printer, in the
// orientation set; the record's paper size follows. Nothing without a printer.
void PPReadPrinterMetrics(PPEngineState& run, PPComposeState& draw);

void PPBuildPrintFonts(PPEngineState& run, PPComposeState& draw);
// Sets PPPreviewW for the zoom level, then builds the screen fonts scaled to
// it and writes their sizes into the record.
void PPBuildScreenFonts(PPEngineState& run, PPComposeState& draw);
void PPPreviewWidth(PPEngineState& run, PPComposeState& draw);

// The text area and lines per page at 100 %, with the body font selected on
// the page view; word wrap then measures in that font.
void PPMeasureTextArea(PPEngineState& run, PPComposeState& draw);

// An orange bitmap crossed by two black diagonals, 5 pixels wide, shown
// where an image can't be loaded. It becomes the drawing target.
PPBitmapSlot PPMakePlaceholderBitmap(PPComposeState& draw, int width, int height);

// Scroll bar widths that the placement subtracts, from the page view's
// canvas and visible sizes.
int32_t PPScrollBarWidthIfWider(const PPComposeState& draw);
int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw);
PPViewInputs PPViewOf(const PPEngineState& run, const PPComposeState& draw);
