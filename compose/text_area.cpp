#include "compose/text_area.h"

#include "compose/page_fonts.h"
#include "compose/resolution.h"
#include "compose/view_inputs.h"

void PPMeasureTextArea(PPEngineState& engine, PPComposeState& draw) {
  if (!draw.PPBodyFont) PPBuildPrintFonts(engine, draw);
  draw.surface.attachCanvas(draw.pageView);
  draw.surface.selectFont(draw.PPBodyFont.get());

  // Without a page view the page is measured on an image of the screen's
  // resolution, as the view would be.
  QImage screen(1, 1, QImage::Format_RGB32);
  PPSetImageResolution(screen, draw.PPScreenPPIx, draw.PPScreenPPIy);
  QPaintDevice* device = draw.pageView ? static_cast<QPaintDevice*>(&draw.pageView->canvas())
                                       : static_cast<QPaintDevice*>(&screen);
  draw.bodyMeasure = std::make_unique<PPFontMeasure>(draw.PPBodyFont->qfont(), device);
  engine.measure = draw.bodyMeasure.get();

  PPTextAreaInputs in;
  in.view = PPViewOf(engine, draw);
  in.scrollBarWidth = PPScrollBarWidthIfWider(draw);
  in.canvasW = draw.placement.PPCanvasW;
  in.canvasH = draw.placement.PPCanvasH;
  in.printerMetrics = engine.printerMetrics;
  const PPSettings& s = engine.settings;
  in.marginLeft = static_cast<float>(PPUsableInches(s.PPMarginLeft));
  in.marginTop = static_cast<float>(PPUsableInches(s.PPMarginTop));
  in.marginRight = static_cast<float>(PPUsableInches(s.PPMarginRight));
  in.marginBottom = static_cast<float>(PPUsableInches(s.PPMarginBottom));
  in.header = engine.PPHeader;
  in.footer = engine.PPFooter;
  in.lineHeight = draw.bodyMeasure->lineHeight();
  const PPTextArea area = PPComputeTextArea(in);

  if (draw.pageView) draw.pageView->setCanvasSize(QSize(area.canvasW, area.canvasH));
  draw.PPTextLeft = area.PPTextLeft;
  draw.PPTextTop = area.PPTextTop;
  draw.PPTextRight = area.PPTextRight;
  draw.PPTextBottom = area.PPTextBottom;
  engine.metrics.PPMaxTextWidth = area.PPMaxTextWidth;
  engine.metrics.PPLinesPerPage = area.PPLinesPerPage;
}
