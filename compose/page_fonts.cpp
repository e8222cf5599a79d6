/*
 * Builds the body, header and footer fonts from the record in two sets, one at the nominal sizes
 * and one with all three sizes multiplied by a common factor. Each call replaces its set in the
 * drawing state, so a raw pointer to a former font must not be used afterwards.
 */
#include "compose/page_fonts.h"

#include "compose/view_inputs.h"

void PPBuildPrintFonts(PPEngineState& engine, PPComposeState& draw) {
  const PPSettings& s = engine.settings;
  PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  draw.PPBodyFont = std::make_unique<PPFont>(PPReadText(s.PPBodyFontName), s.PPBodyFontSize,
                                             s.PPBodyFontStyle);
  draw.PPHeaderFont = std::make_unique<PPFont>(PPReadText(header.FontName), header.FontSize,
                                               header.FontStyle);
  draw.PPFooterFont = std::make_unique<PPFont>(PPReadText(footer.FontName), footer.FontSize,
                                               footer.FontStyle);
}

void PPBuildScreenFonts(PPEngineState& engine, PPComposeState& draw) {
  // Comes first because the scale is computed from the PPPreviewW it sets.
  PPPreviewWidth(engine, draw);
  PPSettings& s = engine.settings;
  const float k =
      PPScreenFontScale(draw.placement.PPPreviewW, draw.PPScreenPPIx, s.PPPaperWidth);
  PPBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  s.PPBodyScreenSize = k * s.PPBodyFontSize;
  draw.PPBodyScreenFont = std::make_unique<PPFont>(PPReadText(s.PPBodyFontName),
                                                   s.PPBodyScreenSize, s.PPBodyFontStyle);
  // This band writes through to the record and the font reads the size back, so it is stored
  // first; at k = 0.5 a 12 point header gives 6.
  header.ScreenSize = k * header.FontSize;
  draw.PPHeaderScreenFont = std::make_unique<PPFont>(PPReadText(header.FontName),
                                                     header.ScreenSize, header.FontStyle);
  footer.ScreenSize = k * footer.FontSize;
  draw.PPFooterScreenFont = std::make_unique<PPFont>(PPReadText(footer.FontName),
                                                     footer.ScreenSize, footer.FontStyle);
}
