/*
 * Turns paper sizes in inches and printer pixels into rectangles in target pixels. PPPlacePage
 * sizes the page and canvas for a zoom level, while PPComputeTextArea works at 100 % whatever the
 * zoom: it fills a PPPageOnTarget, maps the printer's dead zones onto it and takes the text
 * rectangle from PPPageEdgesOf. From that rectangle come the wrap width and the lines per page
 * that pagination uses. Sums are done in double and rounded at the end of each step.
 */
#include "engine/page_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/number_forms.h"
#include "engine/pagination.h"
#include "engine/zoom.h"

namespace {

// Largest page side in pixels that any placement gives; beyond it a record's
// values could only be nonsense.
constexpr double kMaxPageSide = 100000.0;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A page side is at least 1 pixel, also for NaN or infinity, so later divisions by it cannot meet
// 0.
int32_t side(double v) { return PPRound(std::clamp(finiteOr(v, 1.0), 1.0, kMaxPageSide)); }

}  // namespace

PPPrinterMetrics PPComputePrinterMetrics(const PPPrinterReport& r) {
  PPPrinterMetrics m;
  m.PPPrinterPaperW = r.paperW;
  m.PPPrinterPaperH = r.paperH;
  m.PPPrinterPPIx = r.ppiX;
  m.PPPrinterPPIy = r.ppiY;
  m.PPDeadZoneLeft = r.printableX;
  m.PPDeadZoneTop = r.printableY;
  // The far dead zones are what the paper has left: paper 5100 wide with 4900 printable from 100
  // on leaves 100 at the right.
  m.PPDeadZoneRight = r.paperW - r.printableX - r.printableW;
  m.PPDeadZoneBottom = r.paperH - r.printableY - r.printableH;
  m.PPPaperWidth = r.ppiX > 0 ? static_cast<float>(static_cast<double>(r.paperW) / r.ppiX) : 0.0f;
  m.PPPaperHeight = r.ppiY > 0 ? static_cast<float>(static_cast<double>(r.paperH) / r.ppiY) : 0.0f;
  return m;
}

PPPlacement PPPlacePage(int32_t zoom, const PPViewInputs& v, int32_t sx, int32_t sy) {
  const double wc = v.clientW, hv = static_cast<double>(v.clientH) - kPPToolbarStrip;
  const double pw = PPRound(finiteOr(static_cast<double>(v.paperWidth) * v.screenPPIx, 0.0));
  const double ph = PPRound(finiteOr(static_cast<double>(v.paperHeight) * v.screenPPIy, 0.0));
  PPPlacement p;
  if (zoom == 1 || zoom == 2) {
    // The larger ratio belongs to the side that limits the page, which then fills 90 % of the
    // view. A page of 800 by 1000 in a view of 1000 by 500 gives f = 2 and a preview of 360 by
    // 450.
    const double f = std::max(pw / wc, ph / hv);
    // An empty view makes the divisions above give infinity, NaN or a negative factor, none of
    // which may reach the sizes.
    const bool usable = wc > 0 && hv > 0 && f > 0 && std::isfinite(f);
    p.PPPreviewW = usable ? side(0.9 * pw / f) : 1;
    p.PPPreviewH = usable ? side(0.9 * ph / f) : 1;
    p.PPPreviewX0 = PPRound((wc - sx - p.PPPreviewW) / 2);
    p.PPPreviewY0 = PPRound((hv - sy - p.PPPreviewH) / 2);
    p.PPCanvasW = v.clientW;
    p.PPCanvasH = PPRound(hv);
  } else if (zoom == 3) {
    p.PPPreviewW = side(0.9 * wc);
    // The height follows the paper's proportions from the rounded width: with a client width of
    // 1000, a page of 800 by 1000 becomes 900 by 1125, on a canvas at least 1250 high.
    p.PPPreviewH = pw > 0 ? side(ph / pw * p.PPPreviewW) : 1;
    p.PPPreviewX0 = PPRound(std::max(20.0, (wc - sx - p.PPPreviewW) / 2));
    p.PPPreviewY0 = 20;
    p.PPCanvasW = v.clientW;
    p.PPCanvasH = pw > 0 ? PPRound(std::max(hv, wc * ph / pw)) : PPRound(hv);
  } else {
    // A level without a positive percentage is placed as 100 %.
    const int percent = PPZoomPercent(zoom) > 0 ? PPZoomPercent(zoom) : 100;
    p.PPPreviewW = side(percent * pw / 100);
    p.PPPreviewH = side(percent * ph / 100);
    // The page is centred while there is room and otherwise keeps 20 pixels at the left.
    p.PPPreviewX0 = PPRound(std::max(20.0, (wc - sx - p.PPPreviewW) / 2));
    p.PPPreviewY0 = 20;
    p.PPCanvasW = PPRound(1.1 * p.PPPreviewW);
    p.PPCanvasH = PPRound(1.1 * p.PPPreviewH);
  }
  return p;
}

PPTextArea PPComputeTextArea(const PPTextAreaInputs& in) {
  const PPViewInputs& v = in.view;
  const PPPrinterMetrics& pm = in.printerMetrics;
  const double wc = v.clientW, hv = static_cast<double>(v.clientH) - kPPToolbarStrip;
  const double sxppi = v.screenPPIx, syppi = v.screenPPIy;
  const double pw = PPRound(static_cast<double>(v.paperWidth) * sxppi);
  const double ph = PPRound(static_cast<double>(v.paperHeight) * syppi);
  const double oy = 20;
  const double ox = PPRound(std::max(20.0, (wc - in.scrollBarWidth - pw) / 2));

  PPTextArea a;
  // The canvas keeps the size of the last placement unless the view is larger.
  a.canvasW = PPRound(std::max(wc, static_cast<double>(in.canvasW)));
  a.canvasH = PPRound(std::max(hv, static_cast<double>(in.canvasH)));

  PPPageOnTarget page;
  page.x0 = ox;
  page.y0 = oy;
  page.w = pw;
  page.h = ph;
  page.ppiX = sxppi;
  page.ppiY = syppi;
  // This reads the page's pixels per inch, so they must be set before it; the edges below need all
  // the fields.
  PPMapPrinterOnto(page, pm);
  page.marginLeft = in.marginLeft;
  page.marginTop = in.marginTop;
  page.marginRight = in.marginRight;
  page.marginBottom = in.marginBottom;
  page.header = in.header;
  page.footer = in.footer;
  const PPPageEdges edges = PPPageEdgesOf(page);
  a.PPTextLeft = edges.PPTextLeft;
  a.PPTextRight = edges.PPTextRight;
  a.PPTextTop = edges.PPTextTop;
  a.PPTextBottom = edges.PPTextBottom;
  a.PPMaxTextWidth = PPRound(static_cast<double>(a.PPTextRight) - a.PPTextLeft);
  // The line height counts as at least 1 to avoid dividing by 0. The quotient is rounded to the
  // nearest integer: 900 pixels at 16 a line are 56.25, so 56 lines.
  const double lines =
      (static_cast<double>(a.PPTextBottom) - a.PPTextTop) / std::max(1, in.lineHeight);
  a.PPLinesPerPage = PPEffectiveLinesPerPage(PPRound(lines));
  return a;
}

void PPMapPrinterOnto(PPPageOnTarget& page, const PPPrinterMetrics& pm) {
  // At 96 pixels per inch a 600 ppi printer gives 0.16, so a dead zone of 100 printer pixels
  // covers 16 here.
  page.rx = pm.PPPrinterPPIx > 0 ? static_cast<float>(page.ppiX / pm.PPPrinterPPIx) : 0.0f;
  page.ry = pm.PPPrinterPPIy > 0 ? static_cast<float>(page.ppiY / pm.PPPrinterPPIy) : 0.0f;
  page.deadLeft = pm.PPDeadZoneLeft;
  page.deadTop = pm.PPDeadZoneTop;
  page.deadRight = pm.PPDeadZoneRight;
  page.deadBottom = pm.PPDeadZoneBottom;
}

PPPageEdges PPPageEdgesOf(const PPPageOnTarget& p) {
  PPPageEdges e;
  // Distances inside the page are scaled by z, but the origin and size are already target pixels.
  // With y0 = 20, z = 1 and a dead zone of 16 pixels the printable area starts at 36. Margins
  // count from there, not from the paper's edge: a top margin and header of 0.5 inch each at 96
  // ppi put the text at 132.
  e.printTop = p.ry * p.deadTop * p.z + p.y0;
  e.printBottom = p.h + p.y0 - p.ry * p.deadBottom * p.z;
  e.printLeft = p.rx * p.deadLeft * p.z + p.x0;
  e.printRight = p.w + p.x0 - p.rx * p.deadRight * p.z;
  e.marginLeft = e.printLeft + p.ppiX * p.marginLeft * p.z;
  e.marginRight = e.printRight - p.ppiX * p.marginRight * p.z;
  e.PPTextLeft = PPRound(e.marginLeft);
  e.PPTextTop = PPRound(e.printTop + p.ppiY * (p.marginTop + p.header) * p.z);
  e.PPTextRight = PPRound(e.marginRight);
  e.PPTextBottom = PPRound(e.printBottom - p.ppiY * (p.marginBottom + p.footer) * p.z);
  return e;
}

double PPUsableInches(float inches) {
  // NaN needs its own test, since clamp would pass it through.
  if (std::isnan(inches)) return 0.0;
  return std::clamp(static_cast<double>(inches), -kPPMaxInches, kPPMaxInches);
}

float PPScreenFontScale(int32_t previewW, int32_t screenPPIx, float paperWidth) {
  const double page = static_cast<double>(screenPPIx) * paperWidth;
  // The negated comparison also catches NaN. A preview 408 wide of 8.5 inches at 96 ppi, 816
  // pixels, gives 0.5.
  if (!(page > 0) || !std::isfinite(page)) return 1.0f;
  return static_cast<float>(previewW / page);
}
