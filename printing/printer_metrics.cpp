/*
 * Gathers what an attached printer reports of its paper, resolution and printable area into one
 * report, from which PPComputePrinterMetrics derives the engine's metrics.
 */
#include "printing/printer_metrics.h"

void PPReadPrinterMetrics(PPEngineState& engine, const PPPrinter* printer) {
  if (!printer) return;
  const PPPrinter& p = *printer;
  PPPrinterReport report;
  report.paperW = p.paperPixels().width();
  report.paperH = p.paperPixels().height();
  report.ppiX = p.ppiX();
  report.ppiY = p.ppiY();
  const QRect printable = p.printableRect();
  report.printableX = printable.x();
  report.printableY = printable.y();
  report.printableW = printable.width();
  report.printableH = printable.height();
  engine.printerMetrics = PPComputePrinterMetrics(report);
  // Copied from the computed metrics, so this must follow the assignment above.
  engine.settings.PPPaperWidth = engine.printerMetrics.PPPaperWidth;
  engine.settings.PPPaperHeight = engine.printerMetrics.PPPaperHeight;
}
