/*
 * Opens a printer for the record and turns its measurements into the fonts, page sizes and text
 * area the pages are laid out with. Attaching sets the orientation, and the paper sizes read
 * afterwards go into the settings, from which the view and the screen font scale are worked out.
 * Measuring the text area then takes the printer metrics and the nominal body font and leaves the
 * line width and lines per page in the run's metrics. Results are kept in the two state objects,
 * so a step run too early works with the previous values.
 */
#include "compose/printer_metrics.h"

#include <QApplication>
#include <QStyle>

const char* const kPPAttachTitle = "Attaching to Printer";

const char* PPAttachMessage(PPAttachResult result) {
  switch (result) {
    case PPAttachResult::PrintersNotAvailable: return "Printers not available!";
    case PPAttachResult::PrinterNotAvailable: return "Printer not available!";
    case PPAttachResult::Attached: break;
  }
  return nullptr;
}

PPAttachResult PPAttachPrinter(PPEngineState& run, PPComposeState& draw) {
  PPSettings& s = run.settings;
  // The surface lets go of the printer before the reset below destroys it; the other way round it
  // would still be attached to a dead object.
  if (draw.surface.printer()) draw.surface.detach();
  draw.printer.reset();
  const std::string named(PPReadText(s.PPPrinterName));
  // The two failures tell different stories: with a name recorded, both that printer and the
  // default one failed; without one, only the default was tried. Either way the record keeps its
  // name and no printer stays attached.
  if (!named.empty()) {
    draw.printer = PPPrinter::attach(named);
    if (!draw.printer) draw.printer = PPPrinter::attachDefault();
    if (!draw.printer) return PPAttachResult::PrintersNotAvailable;
  } else {
    draw.printer = PPPrinter::attachDefault();
    if (!draw.printer) return PPAttachResult::PrinterNotAvailable;
  }
  // The name comes from the printer really opened, so after a fallback the default printer's name
  // replaces the one that failed.
  PPStoreText(s.PPPrinterName, draw.printer->name());
  draw.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation));
  return PPAttachResult::Attached;
}

void PPReadPrinterMetrics(PPEngineState& run, PPComposeState& draw) {
  // Without a printer the metrics and paper size of the last reading stay in force.
  if (!draw.printer) return;
  const PPPrinter& p = *draw.printer;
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
  run.printerMetrics = PPComputePrinterMetrics(report);
  // The settings carry the paper size as well, since the view inputs and the screen font scale
  // read it there and not from the metrics.
  run.settings.PPPaperWidth = run.printerMetrics.PPPaperWidth;
  run.settings.PPPaperHeight = run.printerMetrics.PPPaperHeight;
}

void PPBuildPrintFonts(PPEngineState& run, PPComposeState& draw) {
  const PPSettings& s = run.settings;
  PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  draw.PPBodyFont = std::make_unique<PPFont>(PPReadText(s.PPBodyFontName), s.PPBodyFontSize,
                                             s.PPBodyFontStyle);
  draw.PPHeaderFont = std::make_unique<PPFont>(PPReadText(header.FontName), header.FontSize,
                                               header.FontStyle);
  draw.PPFooterFont = std::make_unique<PPFont>(PPReadText(footer.FontName), footer.FontSize,
                                               footer.FontStyle);
}

PPViewInputs PPViewOf(const PPEngineState& run, const PPComposeState& draw) {
  PPViewInputs v;
  v.clientW = draw.clientW;
  v.clientH = draw.clientH;
  v.paperWidth = run.settings.PPPaperWidth;
  v.paperHeight = run.settings.PPPaperHeight;
  v.screenPPIx = draw.PPScreenPPIx;
  v.screenPPIy = draw.PPScreenPPIy;
  return v;
}

namespace {

int32_t scrollBarExtent() {
  return QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                               : 16;
}

}  // namespace

int32_t PPScrollBarWidthIfWider(const PPComposeState& draw) {
  // Without a page view there is nothing to scroll, so no room is taken. With one, a canvas of 900
  // in a visible width of 800 gives the bar's extent, while a canvas of exactly 800 gives 0.
  if (!draw.pageView) return 0;
  return draw.pageView->canvasSize().width() > draw.pageView->visibleSize().width()
             ? scrollBarExtent()
             : 0;
}

int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw) {
  if (!draw.pageView) return 0;
  return draw.pageView->canvasSize().height() > draw.pageView->visibleSize().height()
             ? scrollBarExtent()
             : 0;
}

void PPPreviewWidth(PPEngineState& run, PPComposeState& draw) {
  draw.placement.PPPreviewW =
      PPPlacePage(run.settings.PPZoom, PPViewOf(run, draw), PPScrollBarWidthIfWider(draw),
                  PPScrollBarWidthIfTaller(draw))
          .PPPreviewW;
}

void PPBuildScreenFonts(PPEngineState& run, PPComposeState& draw) {
  // The preview width has to be fresh before the scale is taken from it, or the fonts would fit
  // the previous zoom or paper.
  PPPreviewWidth(run, draw);
  PPSettings& s = run.settings;
  const float k =
      PPScreenFontScale(draw.placement.PPPreviewW, draw.PPScreenPPIx, s.PPPaperWidth);
  PPBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  // Screen sizes are derived from the nominal ones each time, so repeated calls do not add up:
  // with k at 0.5 a nominal 12 becomes 6.
  s.PPBodyScreenSize = k * s.PPBodyFontSize;
  draw.PPBodyScreenFont = std::make_unique<PPFont>(PPReadText(s.PPBodyFontName),
                                                   s.PPBodyScreenSize, s.PPBodyFontStyle);
  header.ScreenSize = k * header.FontSize;
  draw.PPHeaderScreenFont = std::make_unique<PPFont>(PPReadText(header.FontName),
                                                     header.ScreenSize, header.FontStyle);
  footer.ScreenSize = k * footer.FontSize;
  draw.PPFooterScreenFont = std::make_unique<PPFont>(PPReadText(footer.FontName),
                                                     footer.ScreenSize, footer.FontStyle);
}

void PPMeasureTextArea(PPEngineState& run, PPComposeState& draw) {
  // The body font is needed below whether or not the print fonts were built before, so they are
  // made here on first need.
  if (!draw.PPBodyFont) PPBuildPrintFonts(run, draw);
  draw.surface.attachCanvas(draw.pageView);
  draw.surface.selectFont(draw.PPBodyFont.get());

  // Without a page view the page is measured on an image of the screen's
  // resolution, as the view would be.
  QImage screen(1, 1, QImage::Format_RGB32);
  // Qt counts dots per metre, and an inch is 0.0254 m: 96 pixels per inch become 3780.
  screen.setDotsPerMeterX(qRound(draw.PPScreenPPIx / 0.0254));
  screen.setDotsPerMeterY(qRound(draw.PPScreenPPIy / 0.0254));
  QPaintDevice* device = draw.pageView ? static_cast<QPaintDevice*>(&draw.pageView->canvas())
                                       : static_cast<QPaintDevice*>(&screen);
  draw.bodyMeasure = std::make_unique<PPFontMeasure>(draw.PPBodyFont->qfont(), device);
  // The engine only borrows the measure that the compose state owns. The line above destroys the
  // previous one, so this pointer must be renewed with it.
  run.measure = draw.bodyMeasure.get();

  PPTextAreaInputs in;
  in.view = PPViewOf(run, draw);
  // The scroll bar width is judged by the canvas as it stands now; the new canvas size is applied
  // only after the computation.
  in.scrollBarWidth = PPScrollBarWidthIfWider(draw);
  in.canvasW = draw.placement.PPCanvasW;
  in.canvasH = draw.placement.PPCanvasH;
  in.printerMetrics = run.printerMetrics;
  const PPSettings& s = run.settings;
  in.marginLeft = static_cast<float>(PPUsableInches(s.PPMarginLeft));
  in.marginTop = static_cast<float>(PPUsableInches(s.PPMarginTop));
  in.marginRight = static_cast<float>(PPUsableInches(s.PPMarginRight));
  in.marginBottom = static_cast<float>(PPUsableInches(s.PPMarginBottom));
  in.header = run.PPHeader;
  in.footer = run.PPFooter;
  in.lineHeight = draw.bodyMeasure->lineHeight();
  const PPTextArea area = PPComputeTextArea(in);

  if (draw.pageView) draw.pageView->setCanvasSize(QSize(area.canvasW, area.canvasH));
  draw.PPTextLeft = area.PPTextLeft;
  draw.PPTextTop = area.PPTextTop;
  draw.PPTextRight = area.PPTextRight;
  draw.PPTextBottom = area.PPTextBottom;
  run.metrics.PPMaxTextWidth = area.PPMaxTextWidth;
  run.metrics.PPLinesPerPage = area.PPLinesPerPage;
}

PPBitmapSlot PPMakePlaceholderBitmap(PPComposeState& draw, int width, int height) {
  auto bitmap = std::make_unique<PPBitmap>(width, height, draw.PPScreenPPIx, draw.PPScreenPPIy);
  PPSurface& s = draw.surface;
  // The surface is still attached to this bitmap on return, so the caller has to keep the bitmap
  // or attach something else before drawing again.
  s.attachBitmap(bitmap.get());
  s.setForeground(0);
  s.setBackground(0x00A5FF);
  s.clear(kPPCurrentColour);
  s.setPenWidth(5);
  s.moveTo(0, 0);
  // Pixels count from 0, so the far corner of a 100 by 50 bitmap is (99, 49). The two lines form a
  // cross from corner to corner.
  s.lineTo(bitmap->width() - 1, bitmap->height() - 1);
  s.moveTo(bitmap->width() - 1, 0);
  s.lineTo(0, bitmap->height() - 1);
  return bitmap;
}
