#include "compose/printer_page.h"

#include <algorithm>
#include <utility>

#include "compose/page_parts.h"
#include "engine/number_forms.h"
#include "engine/pagination.h"

namespace {


struct Frame {
  double W, H;
  double Px, Py;  // printer pixels per inch
  double Sx, Sy;  // screen pixels per inch: a bitmap's pixels are screen pixels
  double cx, xl, xr;
};

Frame frameOf(const PPEngineState& run, const PPComposeState& draw) {
  const auto& pf = draw.printerFrame;
  Frame f;
  f.W = pf.W;
  f.H = pf.H;
  f.Px = run.printerMetrics.PPPrinterPPIx;
  f.Py = run.printerMetrics.PPPrinterPPIy;
  f.Sx = std::max(1, draw.PPScreenPPIx);
  f.Sy = std::max(1, draw.PPScreenPPIy);
  f.cx = PPRound(f.W / 2);
  f.xl = f.Px * PPUsableInches(run.settings.PPMarginLeft);
  f.xr = f.W - f.Px * PPUsableInches(run.settings.PPMarginRight);
  return f;
}


// The image's rectangle in a band: natural size (scaled from screen to
// printer pixels) or fitted into the container box, one pixel short.
QRectF bandImageRect(const Frame& f, const PPBitmap& bitmap, PPConstBand band, double top,
                     bool bottomAligned) {
  const double bw = bitmap.width(), bh = bitmap.height();
  if (band.NaturalSize) {
    const double w = f.Px / f.Sx * bw, h = f.Py / f.Sy * bh;
    return QRectF(f.cx - w / 2, bottomAligned ? f.H - h : top, w, h);
  }
  const QSizeF fitted = PPFitIntoBox(bw, bh, f.Px * PPUsableInches(band.ContainerW),
                                     f.Py * PPUsableInches(band.ContainerH));
  const double w = static_cast<float>(fitted.width()), h = static_cast<float>(fitted.height());
  return QRectF(f.cx - w / 2, bottomAligned ? f.H - f.Py * PPUsableInches(band.Height) : top,
                w - 1, h - 1);
}


}  // namespace

void PPPrinterHeader(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  PPConstBand band = PPHeaderBand(std::as_const(run.settings));
  const PPBitmap* bitmap = draw.PPHeaderBitmap.get();
  const bool image = band.ShowImage && bitmap;
  if (image) PPDrawBandImage(s, *bitmap, bandImageRect(f, *bitmap, band, 0, false), band.Border);

  s.selectFont(draw.PPHeaderFont.get());
  double top = 0;
  if (image)
    top = band.NaturalSize ? f.Py / f.Sy * bitmap->height() : f.Py * PPUsableInches(band.Height);
  PPDrawHeaderTitles(s, band, PPTitleContextOf(run, draw), {f.xl, f.xr, f.cx}, 0, top);
}

void PPPrinterFooter(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  PPConstBand band = PPFooterBand(std::as_const(run.settings));
  const PPBitmap* bitmap = draw.PPFooterBitmap.get();
  if (band.ShowImage && bitmap)
    PPDrawBandImage(s, *bitmap, bandImageRect(f, *bitmap, band, 0, true), band.Border);

  s.selectFont(draw.PPFooterFont.get());
  PPDrawFooterTitles(s, band, PPTitleContextOf(run, draw), {f.xl, f.xr, f.cx}, f.H);
}

void PPPrinterGuides(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  const PPSettings& st = run.settings;
  // This pen stays in force on the printer afterwards.
  s.setPenWidth(2);
  s.setPenStyle(PPPenDashDotDot);
  auto hline = [&](double y) {
    s.moveTo(0, y);
    s.lineTo(f.W, y);
  };
  auto vline = [&](double x) {
    s.moveTo(x, 0);
    s.lineTo(x, f.H);
  };
  const double y2 = PPRound(f.Py * run.PPHeader);
  const double y3 = PPRound(y2 + f.Py * PPUsableInches(st.PPMarginTop));
  const double y5 = PPRound(f.H - f.Py * run.PPFooter);
  const double y6 = PPRound(y5 - f.Py * PPUsableInches(st.PPMarginBottom));
  for (double y : {0.0, y2, y3, f.H, y5, y6}) hline(y);
  for (double x : {0.0, static_cast<double>(PPRound(f.Px * PPUsableInches(st.PPMarginLeft))), f.W,
                   static_cast<double>(PPRound(f.W - f.Px * PPUsableInches(st.PPMarginRight)))})
    vline(x);
}

void PPPrinterBody(PPEngineState& run, PPComposeState& draw) {
  const PPSettings& st = run.settings;
  auto& pf = draw.printerFrame;
  PPSurface& s = draw.surface;
  s.selectFont(draw.PPBodyFont.get());
  const int nw = PPRoundedWidth(s, "0000");
  const long long perPage = PPEffectiveLinesPerPage(run.metrics.PPLinesPerPage);
  const long long room = static_cast<long long>(pf.PPTextBottom) - pf.PPTextTop;
  pf.PPLineStep = PPRound(static_cast<double>(room) / static_cast<double>(perPage));
  const PPPageLines lines = PPLinesOfCurrentPage(run);
  for (long long c = 0; lines.first + c <= lines.last; ++c) {
    const double y = pf.PPTextTop + static_cast<double>(pf.PPLineStep) * static_cast<double>(c);
    if (st.PPLineNumbers)
      PPPrintAt(s, pf.PPTextLeft - 1.3 * nw, y,
              PPFormatMask0000(perPage * (run.PPCurrentPage - 1) + c + 1));
    PPPrintAt(s, pf.PPTextLeft, y, run.PPLines[static_cast<std::size_t>(lines.first + c)]);
  }
}

void PPComposePrinterPage(PPEngineState& run, PPComposeState& draw) {
  if (!draw.printer) return;
  const PPSettings& st = run.settings;
  PPSurface& s = draw.surface;
  s.attachPrinter(draw.printer.get());
  auto& pf = draw.printerFrame;
  const QSize printable = draw.printer->printableRect().size();
  pf.W = printable.width();
  pf.H = printable.height();
  const double Px = run.printerMetrics.PPPrinterPPIx, Py = run.printerMetrics.PPPrinterPPIy;
  pf.PPTextLeft = PPRound(Px * PPUsableInches(st.PPMarginLeft));
  pf.PPTextTop = PPRound(Py * (PPUsableInches(st.PPMarginTop) + run.PPHeader));
  pf.PPTextRight = PPRound(pf.W - Px * PPUsableInches(st.PPMarginRight));
  pf.PPTextBottom = PPRound(pf.H - Py * (PPUsableInches(st.PPMarginBottom) + run.PPFooter));

  if (st.PPShowBGImage && draw.PPBackgroundBitmap) {
    const PPBitmap& bg = *draw.PPBackgroundBitmap;
    s.stretch(bg.image(), QRectF(0, 0, bg.width(), bg.height()),
              QRectF(0, 0, pf.W - 1, pf.H - 1), false);
  }
  draw.clock = draw.clockSource ? draw.clockSource() : PPClockTextsNow();
  s.setForeground(PPRecordColour(st.PPTextColor));
  s.setBackground(kPPNoColour);
  if (st.PPShowHeader) PPPrinterHeader(run, draw);
  if (st.PPShowFooter) PPPrinterFooter(run, draw);
  if (st.PPMarginOutlines) PPPrinterGuides(run, draw);
  PPPrinterBody(run, draw);
}
