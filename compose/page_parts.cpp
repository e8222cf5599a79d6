/*
 * Fits and draws band pictures and places a band's three titles on a surface. The title functions
 * expand their texts from the context that PPTitleContextOf fills, then measure and print them.
 * Both steps use whichever font the surface has selected, so the caller must select it first.
 */
#include "compose/page_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/number_forms.h"

QSizeF PPFitIntoBox(double imageW, double imageH, double boxW, double boxH) {
  // The side that overshoots most sets the divisor: 200 x 100 into 100 x 100 gives f = 2 and a
  // result of 100 x 50. Below 1 it enlarges a small image.
  const double f = std::max(imageW / boxW, imageH / boxH);
  if (!(f > 0) || !std::isfinite(f) || !(imageW > 0) || !(imageH > 0)) return QSizeF();
  return QSizeF(imageW / f, imageH / f);
}

PPTitleContext PPTitleContextOf(const PPEngineState& engine, const PPComposeState& draw,
                                int32_t page) {
  return PPTitleContext{draw.clock, page, engine.PPMaxPages,
                        PPReadText(engine.settings.PPFileName)};
}

int PPRoundedWidth(const PPSurface& s, const std::string& text) {
  return PPRound(s.textWidth(text));
}

int PPRoundedHeight(const PPSurface& s, const std::string& text) {
  return PPRound(s.textHeight(text));
}

void PPDrawBandImage(PPSurface& s, const PPBitmap& bitmap, const QRectF& dest, bool border) {
  const QImage& source = bitmap.bandImage();
  if (dest.width() > 0 && dest.height() > 0)
    s.stretch(source, QRectF(QPointF(0, 0), QSizeF(source.size())), dest, true);
  // The frame comes last, so it lies over the picture's edge; it is drawn even when an empty
  // `dest` skipped the stretch.
  if (border) s.box(dest.left(), dest.top(), dest.right(), dest.bottom(), 0, 0, kPPNoColour);
}

void PPPrintAt(PPSurface& s, double x, double y, std::string_view text) {
  s.moveTo(x, y);
  s.print(text);
}

void PPDrawHeaderTitles(PPSurface& s, PPConstBand band, const PPTitleContext& ctx,
                        const PPTitleLines& at, double top, double centreTop) {
  const std::string left = PPExpandTitle(band.Titles[0], ctx);
  const std::string centre = PPExpandTitle(band.Titles[1], ctx);
  const std::string right = PPExpandTitle(band.Titles[2], ctx);
  PPPrintAt(s, at.xl, top, left);
  PPPrintAt(s, at.xr - PPRoundedWidth(s, right), top, right);
  PPPrintAt(s, at.cx - PPRoundedWidth(s, centre) / 2.0, centreTop, centre);
}

void PPDrawFooterTitles(PPSurface& s, PPConstBand band, const PPTitleContext& ctx,
                        const PPTitleLines& at, double bottom) {
  const std::string left = PPExpandTitle(band.Titles[0], ctx);
  const std::string centre = PPExpandTitle(band.Titles[1], ctx);
  const std::string right = PPExpandTitle(band.Titles[2], ctx);
  // All three titles share this top: with `bottom` 1000 and a left title 20 high they print at
  // 980, whatever the others' heights.
  const double ty = bottom - PPRoundedHeight(s, left);
  PPPrintAt(s, at.xl, ty, left);
  if (!band.NaturalSize) PPPrintAt(s, at.cx - PPRoundedWidth(s, centre) / 2.0, ty, centre);
  PPPrintAt(s, at.xr - PPRoundedWidth(s, right), ty, right);
}
