/*
 * Replaces the attached printer with the one the record names, falling back to the default, then
 * applies orientation and paper. On failure no printer is attached and the record's name stays as
 * it was.
 */
#include "compose/printer_attach.h"

const char* const kPPAttachTitle = "Attaching to Printer";

const char* PPAttachMessage(PPAttachResult result) {
  switch (result) {
    case PPAttachResult::PrintersNotAvailable: return "Printers not available!";
    case PPAttachResult::PrinterNotAvailable: return "Printer not available!";
    case PPAttachResult::Attached: break;
  }
  return nullptr;
}

void PPApplyPaperChoice(PPComposeState& draw) {
  const PPComposeState::PaperChoice& choice = draw.paperChoice;
  // A choice made for another printer is ignored.
  if (draw.printer && !choice.paper.empty() && draw.printer->name() == choice.printer)
    (void)draw.printer->setPaper(choice.paper);
}

PPAttachResult PPAttachPrinter(PPEngineState& engine, PPComposeState& draw) {
  PPSettings& s = engine.settings;
  // The surface is detached before its printer is destroyed, so it keeps no pointer to it.
  if (draw.surface.printer()) draw.surface.detach();
  draw.printer.reset();
  const std::string named(PPReadText(s.PPPrinterName));
  if (!named.empty()) {
    draw.printer = PPPrinter::attach(named);
    if (!draw.printer) draw.printer = PPPrinter::attachDefault();
    if (!draw.printer) return PPAttachResult::PrintersNotAvailable;
  } else {
    draw.printer = PPPrinter::attachDefault();
    if (!draw.printer) return PPAttachResult::PrinterNotAvailable;
  }
  // Stores the name actually attached, which after a fallback differs from the one asked for.
  PPStoreText(s.PPPrinterName, draw.printer->name());
  draw.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation));
  PPApplyPaperChoice(draw);
  return PPAttachResult::Attached;
}
