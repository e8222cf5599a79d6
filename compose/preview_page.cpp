#include "compose/preview_page.h"

#include <cmath>

#include "compose/page_composer.h"
#include "engine/number_forms.h"

namespace {

float single(double v) { return static_cast<float>(v); }

// The preview page: the page rectangle that the placement set, at the zoom of
// the previewed paper, with the printer's dead zones mapped onto the screen.
PPPageFrame previewFrame(const PPEngineState& engine, const PPComposeState& draw, int32_t page) {
  const PPSettings& s = engine.settings;
  const PPPlacement& placement = draw.placement;
  PPPageFrame f = PPStartFrame(engine, page);
  PPPageOnTarget& p = f.page;
  p.x0 = placement.PPPreviewX0;
  p.y0 = placement.PPPreviewY0;
  p.w = placement.PPPreviewW;
  p.h = placement.PPPreviewH;
  p.ppiX = draw.PPScreenPPIx;
  p.ppiY = draw.PPScreenPPIy;
  const double paper = p.ppiX * s.PPPaperWidth;
  p.z = paper > 0 && std::isfinite(paper) ? single(p.w / paper) : 1.0;
  PPMapPrinterOnto(p, engine.printerMetrics);

  f.kind.naturalX = f.kind.naturalY = p.z;
  f.kind.sheet = f.kind.backgroundHalftone = f.kind.stepWithinRoom = f.kind.textBox = true;
  f.kind.fitBody = s.PPWordWrap;
  f.wrapMeasure = engine.measure;
  f.wrapFont = draw.bodyTextFont.get();
  f.wrapWidth = draw.wrapWidth;
  // Screen fonts; the body in a font of the page's own, fitted under word wrap.
  f.headerFont = draw.PPHeaderScreenFont.get();
  f.footerFont = draw.PPFooterScreenFont.get();
  f.bodySize = s.PPBodyScreenSize;
  if (s.PPShowBGImage && draw.PPBackgroundBitmap)
    f.background = {draw.PPBackgroundBitmap.get(), QRectF(p.x0, p.y0, p.w, p.h)};
  PPFinishFrame(f, engine, draw);
  return f;
}

}  // namespace

void PPDrawPreviewPage(PPEngineState& engine, PPComposeState& draw, int32_t page) {
  draw.surface.attachCanvas(draw.pageView);
  draw.clock = draw.clockSource ? draw.clockSource() : PPClockTextsNow();
  const PPPageFrame f = previewFrame(engine, draw, page);
  draw.PPTextLeft = f.edges.PPTextLeft;
  draw.PPTextTop = f.edges.PPTextTop;
  draw.PPTextRight = f.edges.PPTextRight;
  draw.PPTextBottom = f.edges.PPTextBottom;
  draw.PPLineStep = f.lineStep;
  engine.metrics.PPMaxTextWidth = PPRound(static_cast<double>(draw.PPTextRight) - draw.PPTextLeft);
  PPComposeFramedPage(draw.surface, f);
}
