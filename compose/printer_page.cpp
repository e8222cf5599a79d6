#include "compose/printer_page.h"

#include <algorithm>

#include "compose/page_composer.h"

namespace {

// The printer page: the printable area, in printer pixels from its top left,
// at 100 %; a band image's screen pixels scaled to printer pixels.
PPPageFrame printerFrame(const PPEngineState& engine, const PPComposeState& draw) {
  const PPSettings& s = engine.settings;
  const QSize printable = draw.printer->printableRect().size();
  PPPageFrame f = PPStartFrame(engine);
  PPPageOnTarget& p = f.page;
  p.w = printable.width();
  p.h = printable.height();
  p.ppiX = engine.printerMetrics.PPPrinterPPIx;
  p.ppiY = engine.printerMetrics.PPPrinterPPIy;

  const QRectF paper(0, 0, printable.width() - 1, printable.height() - 1);
  if (s.PPShowBGImage && draw.PPBackgroundBitmap) f.background = {draw.PPBackgroundBitmap.get(), paper};
  f.headerFont = draw.PPHeaderFont.get();
  f.footerFont = draw.PPFooterFont.get();
  f.bodyFont = draw.PPBodyFont.get();
  f.kind.naturalX = p.ppiX / std::max(1, draw.PPScreenPPIx);
  f.kind.naturalY = p.ppiY / std::max(1, draw.PPScreenPPIy);
  f.kind.fitInSingle = f.kind.headerImageShort = f.kind.guidePen = f.kind.guidesBeforeBody = true;
  PPFinishFrame(f, engine, draw);
  return f;
}

}  // namespace

void PPComposePrinterPage(PPEngineState& engine, PPComposeState& draw) {
  if (!draw.printer) return;
  draw.surface.attachPrinter(draw.printer.get());
  draw.clock = draw.clockSource ? draw.clockSource() : PPClockTextsNow();
  const PPPageFrame f = printerFrame(engine, draw);
  auto& pf = draw.printerFrame;
  pf.W = static_cast<int32_t>(f.page.w);
  pf.H = static_cast<int32_t>(f.page.h);
  pf.PPTextLeft = f.edges.PPTextLeft;
  pf.PPTextTop = f.edges.PPTextTop;
  pf.PPTextRight = f.edges.PPTextRight;
  pf.PPTextBottom = f.edges.PPTextBottom;
  pf.PPLineStep = f.lineStep;
  PPComposeFramedPage(draw.surface, f);
}
