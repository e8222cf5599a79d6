/*
 * Works out one page's geometry in two steps. PPStartFrame gathers margins, bands, lines and body
 * font; the caller then sets the page's origin, size, scale and kind, and PPFinishFrame derives
 * edges, line step and image boxes from them. The frame points into the engine and the drawing
 * state, so it must not outlive them.
 */
#include "compose/page_frame.h"

#include "engine/number_forms.h"

namespace {

// A band image's rectangle: at natural size, or fitted into its container
// box; the fitted footer image (and on request the header's) one pixel short.
QRectF bandImageBox(const PPPageFrame& f, const PPBitmap& bitmap, PPConstBand band,
                    bool footer) {
  const PPPageOnTarget& p = f.page;
  const double bw = bitmap.naturalSize().width(), bh = bitmap.naturalSize().height();
  const double cx = f.titles.cx;
  // The zoom is not applied here: naturalX and naturalY must already carry it.
  if (band.NaturalSize) {
    const double w = f.kind.naturalX * bw, h = f.kind.naturalY * bh;
    return QRectF(cx - w / 2, footer ? f.edges.printBottom - h : f.edges.printTop, w, h);
  }
  const QSizeF fitted =
      PPFitIntoBox(p.z * bw, p.z * bh, p.z * p.ppiX * PPUsableInches(band.ContainerW),
                   p.z * p.ppiY * PPUsableInches(band.ContainerH));
  double w = fitted.width(), h = fitted.height();
  if (f.kind.fitInSingle) {
    w = static_cast<float>(w);
    h = static_cast<float>(h);
  }
  // A fitted footer image hangs from the top of its band, while one at natural size stands on the
  // printable bottom.
  const double top =
      footer ? f.edges.printBottom - p.ppiY * PPUsableInches(band.Height) * p.z : f.edges.printTop;
  // The pixel comes off after centring, so the left edge stays: centre 400 and width 200 give left
  // 300, width 199.
  if (footer || f.kind.headerImageShort) return QRectF(cx - w / 2, top, w - 1, h - 1);
  return QRectF(cx - w / 2, top, w, h);
}

}  // namespace

PPPageFrame PPStartFrame(const PPEngineState& engine, int32_t page) {
  const PPSettings& s = engine.settings;
  PPPageFrame f;
  f.record = &s;
  f.page.marginLeft = PPUsableInches(s.PPMarginLeft);
  f.page.marginTop = PPUsableInches(s.PPMarginTop);
  f.page.marginRight = PPUsableInches(s.PPMarginRight);
  f.page.marginBottom = PPUsableInches(s.PPMarginBottom);
  f.page.header = engine.PPHeader;
  f.page.footer = engine.PPFooter;
  f.text = &engine.PPLines;
  // The text the page lines are views into, not a converted copy of it.
  f.document = *engine.PPDocText.shared();
  f.documentEnds = engine.PPDocText.lineEnds();
  f.lines = PPLinesOfPage(engine, page);
  f.perPage = PPEffectiveLinesPerPage(engine.metrics.PPLinesPerPage);
  f.pageNumber = page;
  f.bodyFace = PPReadText(s.PPBodyFontName);
  f.bodySize = s.PPBodyFontSize;
  f.bodyStyle = s.PPBodyFontStyle;
  return f;
}

void PPFinishFrame(PPPageFrame& f, const PPEngineState& engine, const PPComposeState& draw) {
  const PPPageOnTarget& p = f.page;
  const PPBitmap* headerBitmap = draw.PPHeaderBitmap.get();
  const PPBitmap* footerBitmap = draw.PPFooterBitmap.get();
  f.context = PPTitleContextOf(engine, draw, f.pageNumber);
  // Edges and title lines must be set before the image boxes, since bandImageBox reads both.
  f.edges = PPPageEdgesOf(p);
  f.titles = {f.edges.marginLeft, f.edges.marginRight, static_cast<double>(PPRound(p.w / 2 + p.x0))};

  const long long room = static_cast<long long>(f.edges.PPTextBottom) - f.edges.PPTextTop;
  long long step = PPRound(static_cast<double>(room) / static_cast<double>(f.perPage));
  // Rounding can go up: 1000 pixels for 60 lines give 17, which needs 1020, so the step drops to
  // 16 and the lines take 960.
  if (f.kind.stepWithinRoom)
    while (f.perPage * step > room) --step;
  f.lineStep = static_cast<int32_t>(step);

  const PPConstBand header = PPHeaderBand(*f.record), footer = PPFooterBand(*f.record);
  f.headerCentreTop = f.edges.printTop;
  if (header.ShowImage && headerBitmap) {
    f.headerImage = {headerBitmap, bandImageBox(f, *headerBitmap, header, false)};
    // The centre title moves down by the image's own height at natural size, but by the whole band
    // height when fitted, however low the fitted image is.
    f.headerCentreTop += header.NaturalSize
                             ? f.kind.naturalY * headerBitmap->naturalSize().height()
                             : p.ppiY * PPUsableInches(header.Height) * p.z;
  }
  if (footer.ShowImage && footerBitmap)
    f.footerImage = {footerBitmap, bandImageBox(f, *footerBitmap, footer, true)};
}
