/*
 * Prepares the body font and its measure, then derives the text rectangle, wrap width and lines
 * per page from view, margins and printer metrics. draw keeps the rectangle and owns the measure;
 * engine gets the metrics and a pointer to that measure, so wrapping has to come after this call.
 */
#include "compose/text_area.h"

#include "compose/page_fonts.h"
#include "compose/view_inputs.h"

void PPMeasureTextArea(PPEngineState& engine, PPComposeState& draw) {
  // The font is dereferenced below, so it has to be built first if draw holds none yet.
  if (!draw.PPBodyFont) PPBuildPrintFonts(engine, draw);
  draw.surface.attachCanvas(draw.pageView);
  draw.surface.selectFont(draw.PPBodyFont.get());

  // The body is measured at its nominal size in the screen's pixels, with
  // or without a page view.
  draw.bodyTextFont = draw.PPBodyFont->sharedText();
  draw.bodyMeasure = std::make_unique<PPLayoutMeasure>(*draw.bodyTextFont, draw.PPScreenPPIx);
  // A quiet run prints every word it wraps, in the same font.
  const int32_t quiet = engine.settings.PPQuietMode;
  draw.bodyMeasure->setPreparesGlyphs(quiet == 1 || quiet == 2);
  const PPComposeState::LearntWords& learnt = draw.learntWords;
  if (learnt.of(draw.bodyTextFont.get(), engine.PPDocText.shared()))
    draw.bodyMeasure->setWordsLearnt(learnt.glyphs);
  // This pointer owns nothing. A repeated call destroys the earlier measure when bodyMeasure is
  // replaced, so it must be set anew here.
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
  // With 72 points to the inch this passes pixels per point: 96 PPI gives 1.333.
  in.lineHeight = PPLineHeightOf(*draw.bodyTextFont, draw.PPScreenPPIy / 72.0);
  const PPTextArea area = PPComputeTextArea(in);

  if (draw.pageView) draw.pageView->setCanvasSize(QSize(area.canvasW, area.canvasH));
  draw.PPTextLeft = area.PPTextLeft;
  draw.PPTextTop = area.PPTextTop;
  draw.PPTextRight = area.PPTextRight;
  draw.PPTextBottom = area.PPTextBottom;
  engine.metrics.PPMaxTextWidth = area.PPMaxTextWidth;
  draw.wrapWidth = area.PPMaxTextWidth;
  engine.metrics.PPLinesPerPage = area.PPLinesPerPage;
}
