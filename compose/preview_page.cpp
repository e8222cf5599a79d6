#include "compose/preview_page.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "compose/body_fit.h"
#include "compose/page_parts.h"
#include "engine/number_forms.h"
#include "engine/pagination.h"

namespace {

constexpr int32_t kShadowColour = 0x696969;
constexpr int32_t kTextBoxColour = 0x0000FF;  // red

// The scale of one composition and the lines every band is placed by.
struct Frame {
  double X0, Y0, W, H;
  double Sx, Sy;
  double z;       // previewed paper over paper at 100 %
  double rx, ry;  // screen pixels per printer pixel
  double ML, MT, MR, MB;
  double DZL, DZT, DZR, DZB;
  double cx;      // the paper's centre line
  double yt, yb;  // top and bottom of the printable area
  double xl, xr;  // left and right margin
};

float single(double v) { return static_cast<float>(v); }

Frame frameOf(const PPEngineState& run, const PPComposeState& draw) {
  const PPSettings& s = run.settings;
  const PPPlacement& p = draw.placement;
  Frame f;
  f.X0 = p.PPPreviewX0;
  f.Y0 = p.PPPreviewY0;
  f.W = p.PPPreviewW;
  f.H = p.PPPreviewH;
  f.Sx = draw.PPScreenPPIx;
  f.Sy = draw.PPScreenPPIy;
  const double paper = f.Sx * s.PPPaperWidth;
  f.z = paper > 0 && std::isfinite(paper) ? single(f.W / paper) : 1.0;
  f.rx = run.printerMetrics.PPPrinterPPIx > 0 ? single(f.Sx / run.printerMetrics.PPPrinterPPIx) : 0.0;
  f.ry = run.printerMetrics.PPPrinterPPIy > 0 ? single(f.Sy / run.printerMetrics.PPPrinterPPIy) : 0.0;
  f.ML = PPUsableInches(s.PPMarginLeft);
  f.MT = PPUsableInches(s.PPMarginTop);
  f.MR = PPUsableInches(s.PPMarginRight);
  f.MB = PPUsableInches(s.PPMarginBottom);
  f.DZL = run.printerMetrics.PPDeadZoneLeft;
  f.DZT = run.printerMetrics.PPDeadZoneTop;
  f.DZR = run.printerMetrics.PPDeadZoneRight;
  f.DZB = run.printerMetrics.PPDeadZoneBottom;
  f.cx = PPRound(f.W / 2 + f.X0);
  f.yt = f.ry * f.DZT * f.z + f.Y0;
  f.yb = f.H + f.Y0 - f.ry * f.DZB * f.z;
  f.xl = f.rx * f.DZL * f.z + f.X0 + f.Sx * f.ML * f.z;
  f.xr = f.W + f.X0 - f.rx * f.DZR * f.z - f.Sx * f.MR * f.z;
  return f;
}



}  // namespace

void PPDrawHeader(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  PPConstBand band = PPHeaderBand(std::as_const(run.settings));
  const PPBitmap* bitmap = draw.PPHeaderBitmap.get();
  const bool image = band.ShowImage && bitmap;
  double bh = 0;
  if (image) {
    const double bw = bitmap->width();
    bh = bitmap->height();
    QRectF dest;
    if (band.NaturalSize) {
      dest = QRectF(f.cx - f.z * bw / 2, f.yt, f.z * bw, f.z * bh);
    } else {
      QSizeF fitted = PPFitIntoBox(f.z * bw, f.z * bh, f.z * f.Sx * PPUsableInches(band.ContainerW),
                                   f.z * f.Sy * PPUsableInches(band.ContainerH));
      dest = QRectF(f.cx - fitted.width() / 2, f.yt, fitted.width(), fitted.height());
    }
    PPDrawBandImage(s, *bitmap, dest, band.Border);
  }

  s.selectFont(draw.PPHeaderScreenFont.get());
  double top = f.yt;
  if (image) top += band.NaturalSize ? f.z * bh : f.Sy * PPUsableInches(band.Height) * f.z;
  PPDrawHeaderTitles(s, band, PPTitleContextOf(run, draw), {f.xl, f.xr, f.cx}, f.yt, top);
}

void PPDrawFooter(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  PPConstBand band = PPFooterBand(std::as_const(run.settings));
  const PPBitmap* bitmap = draw.PPFooterBitmap.get();
  if (band.ShowImage && bitmap) {
    const double bw = bitmap->width(), bh = bitmap->height();
    QRectF dest;
    if (band.NaturalSize) {
      dest = QRectF(f.cx - f.z * bw / 2, f.yb - f.z * bh, f.z * bw, f.z * bh);
    } else {
      QSizeF fitted = PPFitIntoBox(f.z * bw, f.z * bh, f.z * f.Sx * PPUsableInches(band.ContainerW),
                                   f.z * f.Sy * PPUsableInches(band.ContainerH));
      // This band's destination ends one pixel short of the fitted size.
      dest = QRectF(f.cx - fitted.width() / 2, f.yb - f.Sy * PPUsableInches(band.Height) * f.z,
                    fitted.width() - 1, fitted.height() - 1);
    }
    PPDrawBandImage(s, *bitmap, dest, band.Border);
  }

  s.selectFont(draw.PPFooterScreenFont.get());
  PPDrawFooterTitles(s, band, PPTitleContextOf(run, draw), {f.xl, f.xr, f.cx}, f.yb);
}

void PPDrawBody(PPEngineState& run, PPComposeState& draw) {
  const PPSettings& st = run.settings;
  PPSurface& s = draw.surface;
  const long long perPage = PPEffectiveLinesPerPage(run.metrics.PPLinesPerPage);
  const PPPageLines lines = PPLinesOfCurrentPage(run);

  const long long room = static_cast<long long>(draw.PPTextBottom) - draw.PPTextTop;
  long long step = PPRound(static_cast<double>(room) / static_cast<double>(perPage));
  while (perPage * step > room) --step;
  draw.PPLineStep = static_cast<int32_t>(step);

  const std::string_view face = PPReadText(st.PPBodyFontName);
  auto font = std::make_unique<PPFont>(face, st.PPBodyScreenSize, st.PPBodyFontStyle);
  s.selectFont(font.get());

  if (lines.first <= lines.last) {
    long long widest = lines.first;
    int widestWidth = -1;
    for (long long i = lines.first; i <= lines.last; ++i) {
      int w = PPRoundedWidth(s, run.PPLines[static_cast<std::size_t>(i)]);
      if (w > widestWidth) {
        widestWidth = w;
        widest = i;
      }
    }
    const int limit = PPRound(static_cast<double>(draw.PPTextRight) - draw.PPTextLeft);
    if (st.PPWordWrap && widestWidth >= limit && s.device()) {
      const float size = PPFitBodySize(face, st.PPBodyScreenSize, st.PPBodyFontStyle,
                                       run.PPLines[static_cast<std::size_t>(widest)], limit,
                                       s.device());
      font = std::make_unique<PPFont>(face, size, st.PPBodyFontStyle);
      s.selectFont(font.get());
    }
  }

  const int nw = PPRoundedWidth(s, "0000");
  for (long long c = 0; lines.first + c <= lines.last; ++c) {
    const double y = draw.PPTextTop + static_cast<double>(step) * static_cast<double>(c);
    if (st.PPLineNumbers)
      PPPrintAt(s, draw.PPTextLeft - 1.3 * nw, y, PPFormatMask0000(perPage * (run.PPCurrentPage - 1) + c + 1));
    PPPrintAt(s, draw.PPTextLeft, y, run.PPLines[static_cast<std::size_t>(lines.first + c)]);
  }
  s.selectFont(nullptr);
}

void PPDrawGuides(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  PPSurface& s = draw.surface;
  auto hline = [&](double y) {
    s.moveTo(f.X0, y);
    s.lineTo(f.X0 + f.W, y);
  };
  auto vline = [&](double x) {
    s.moveTo(x, f.Y0);
    s.lineTo(x, f.Y0 + f.H);
  };
  const double y1 = PPRound(f.yt);
  const double y2 = PPRound(y1 + f.Sy * run.PPHeader * f.z);
  const double y3 = PPRound(y2 + f.Sy * f.MT * f.z);
  const double y4 = PPRound(f.yb);
  const double y5 = PPRound(y4 - f.Sy * run.PPFooter * f.z);
  const double y6 = PPRound(y5 - f.Sy * f.MB * f.z);
  for (double y : {y1, y2, y3, y4, y5, y6}) hline(y);
  const double x1 = PPRound(f.rx * f.DZL * f.z + f.X0);
  const double x2 = PPRound(x1 + f.Sx * f.ML * f.z);
  const double x3 = PPRound(f.W + f.X0 - f.rx * f.DZR * f.z);
  const double x4 = PPRound(x3 - f.Sx * f.MR * f.z);
  for (double x : {x1, x2, x3, x4}) vline(x);
  s.box(draw.PPTextLeft, draw.PPTextTop, draw.PPTextRight, draw.PPTextBottom, 0, kTextBoxColour,
        kPPNoColour);
}

void PPDrawPreviewPage(PPEngineState& run, PPComposeState& draw) {
  const Frame f = frameOf(run, draw);
  const PPSettings& st = run.settings;
  PPSurface& s = draw.surface;
  s.attachCanvas(draw.pageView);

  draw.PPTextLeft = PPRound(f.rx * f.DZL * f.z + f.X0 + f.Sx * f.ML * f.z);
  draw.PPTextTop = PPRound(f.ry * f.DZT * f.z + f.Y0 + f.Sy * (f.MT + run.PPHeader) * f.z);
  draw.PPTextRight = PPRound(f.W + f.X0 - f.rx * f.DZR * f.z - f.Sx * f.MR * f.z);
  draw.PPTextBottom = PPRound(f.H + f.Y0 - f.ry * f.DZB * f.z - f.Sy * (f.MB + run.PPFooter) * f.z);
  run.metrics.PPMaxTextWidth = PPRound(static_cast<double>(draw.PPTextRight) - draw.PPTextLeft);

  s.box(f.X0 + 10, f.Y0 + 10, f.X0 + f.W + 10, f.Y0 + f.H + 10, 0, kShadowColour, kShadowColour);
  const int32_t text = PPRecordColour(st.PPTextColor), paper = PPRecordColour(st.PPBGColor);
  s.box(f.X0, f.Y0, f.X0 + f.W, f.Y0 + f.H, 0, text, paper);
  s.setForeground(text);
  s.setBackground(paper);
  if (st.PPShowBGImage && draw.PPBackgroundBitmap) {
    const PPBitmap& bg = *draw.PPBackgroundBitmap;
    s.stretch(bg.image(), QRectF(0, 0, bg.width(), bg.height()), QRectF(f.X0, f.Y0, f.W, f.H),
              true);
  }
  draw.clock = draw.clockSource ? draw.clockSource() : PPClockTextsNow();
  s.setForeground(text);
  s.setBackground(kPPNoColour);
  if (st.PPShowHeader) PPDrawHeader(run, draw);
  if (st.PPShowFooter) PPDrawFooter(run, draw);
  PPDrawBody(run, draw);
  if (st.PPMarginOutlines) PPDrawGuides(run, draw);
}
