/*
 * Opens a run's printer and applies its chosen paper, freeing the surface of any attached printer
 * before opening.
 */
#include "compose/run_printer.h"

void PPApplyPaperChoice(PPComposeState& draw) {
  PPApplyPaperChoice(draw.printer.get(), draw.paperChoice);
}

PPStatus PPAttachPrinter(PPEngineState& engine, PPComposeState& draw) {
  if (draw.surface.printer()) draw.surface.detach();
  return PPOpenRecordPrinter(engine.settings, draw.paperChoice, draw.printer);
}
