/*
 * Attaches the printer a settings record names, or the default one if that fails, then applies the
 * record's orientation and the paper choice.
 */
#include "printing/printer_attach.h"

#include <QtGlobal>

// Only marked for translation here; the text itself stays untranslated.
const char* const kPPAttachTitle = QT_TRANSLATE_NOOP("PPText", "Attaching to Printer");

void PPApplyPaperChoice(PPPrinter* printer, const PPPaperChoice& choice) {
  // A paper chosen for another printer is ignored, as after a fallback; an unknown name leaves the
  // paper unchanged.
  if (printer && !choice.paper.empty() && printer->name() == choice.printer)
    (void)printer->setPaper(choice.paper);
}

PPStatus PPOpenRecordPrinter(PPSettings& s, const PPPaperChoice& choice,
                             std::unique_ptr<PPPrinter>& printer) {
  printer.reset();
  const std::string named(PPReadText(s.PPPrinterName));
  if (!named.empty()) {
    printer = PPPrinter::attach(named);
    if (!printer) printer = PPPrinter::attachDefault();
    if (!printer) return PPStatus::failure("Printers not available!");
  } else {
    printer = PPPrinter::attachDefault();
    if (!printer) return PPStatus::failure("Printer not available!");
  }
  // After a fallback this overwrites the recorded name.
  PPStoreText(s.PPPrinterName, printer->name());
  printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation));
  PPApplyPaperChoice(printer.get(), choice);
  return PPStatus::success();
}
