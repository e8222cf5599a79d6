#include "compose/page_composer.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "compose/body_fit.h"
#include "engine/line_breaks.h"
#include "engine/number_forms.h"
#include "text/visible_prefix.h"
#include "text/visual_order.h"

namespace {

constexpr int32_t kShadowColour = 0x696969;
constexpr int32_t kTextBoxColour = 0x0000FF;  // red

void drawHeader(PPSurface& s, const PPPageFrame& f) {
  const PPConstBand band = PPHeaderBand(*f.record);
  if (f.headerImage.bitmap) PPDrawBandImage(s, *f.headerImage.bitmap, f.headerImage.dest, band.Border);
  s.selectFont(f.headerFont);
  PPDrawHeaderTitles(s, band, f.context, f.titles, f.edges.printTop, f.headerCentreTop);
}

void drawFooter(PPSurface& s, const PPPageFrame& f) {
  const PPConstBand band = PPFooterBand(*f.record);
  if (f.footerImage.bitmap) PPDrawBandImage(s, *f.footerImage.bitmap, f.footerImage.dest, band.Border);
  s.selectFont(f.footerFont);
  PPDrawFooterTitles(s, band, f.context, f.titles, f.edges.printBottom);
}

// The page's body font at the largest size at which its widest line fits the
// text rectangle, or null when the lines fit as they are. Only a line that
// overflows in print as well (a word wider than the wrap width) is fitted.
std::unique_ptr<PPFont> fittedBodyFont(PPSurface& s, const PPPageFrame& f) {
  if (!f.wrapMeasure) return nullptr;
  const PPLineStore& text = *f.text;
  // A line this wide at 100 % fits at no step of the fit, the smallest
  // included, so a longer line is measured only that far: either way the
  // page comes out at the smallest step.
  const double capPoints = 2.0 * (f.wrapWidth + 2.0) * std::max(1.0f, f.bodySize) /
                           kPPMinFitPoints * 72.0 / std::max(1.0, f.page.ppiX);
  long long widest = f.lines.first;
  int widestWidth = -1;
  for (long long i = f.lines.first; i <= f.lines.last; ++i) {
    std::string_view line = text[static_cast<std::size_t>(i)];
    if (f.wrapFont) line = line.substr(0, PPVisiblePrefix(*f.wrapFont, line, capPoints));
    const int w = f.wrapMeasure->width(line);
    if (w > widestWidth) {
      widestWidth = w;
      widest = i;
    }
  }
  if (widestWidth < f.wrapWidth || !s.device()) return nullptr;
  const int limit = PPRound(static_cast<double>(f.edges.PPTextRight) - f.edges.PPTextLeft);
  std::string_view widestLine = text[static_cast<std::size_t>(widest)];
  widestLine = widestLine.substr(0, PPVisiblePrefix(s.font()->text(), widestLine,
                                                    capPoints * f.bodySize));
  const double width = s.textWidth(widestLine);
  const float size = PPFitBodySize(f.bodySize, width, limit);
  if (size == f.bodySize) return nullptr;
  return std::make_unique<PPFont>(f.bodyFace, size, f.bodyStyle);
}

// The paragraph direction of page lines, each that of its source line in
// the document (of every wrapped piece alike), the last source line's kept
// for the pieces after it.
class ParagraphDirection {
 public:
  ParagraphDirection(std::string_view document, PPLineEnds ends)
      : document_(document), ends_(ends) {}

  bool rightToLeft(std::string_view piece) {
    const char* begin = document_.data();
    const std::less_equal<const char*> atOrBefore;
    if (piece.empty() || !atOrBefore(begin, piece.data()) ||
        !atOrBefore(piece.data() + piece.size(), begin + document_.size()))
      return PPRightToLeftParagraph(piece);
    const auto from = static_cast<std::size_t>(piece.data() - begin);
    if (from < start_ || from + piece.size() > end_) {
      findSourceLine(from, piece.size());
      rightToLeft_ = PPRightToLeftParagraph(document_.substr(start_, end_ - start_));
    }
    return rightToLeft_;
  }

 private:
  // The bytes of the source line that holds [from, from + size).
  void findSourceLine(std::size_t from, std::size_t size) {
    if (ends_ == PPLineEnds::kCrLf) {
      const std::size_t before = document_.rfind(kPPLineBreak, from);
      start_ = before == std::string_view::npos ? 0 : before + kPPLineBreak.size();
      end_ = std::min(document_.size(), document_.find(kPPLineBreak, from + size));
      return;
    }
    // Lines end at each line feed, a carriage return before it part of the end.
    const std::size_t before = from == 0 ? std::string_view::npos : document_.rfind('\n', from - 1);
    start_ = before == std::string_view::npos ? 0 : before + 1;
    end_ = std::min(document_.size(), document_.find('\n', from + size));
    if (end_ > start_ && end_ < document_.size() && document_[end_ - 1] == '\r') --end_;
  }

  std::string_view document_;
  PPLineEnds ends_;
  std::size_t start_ = 1, end_ = 0;  // the last source line's bytes
  bool rightToLeft_ = false;
};

}  // namespace

void PPDrawBands(PPSurface& s, const PPPageFrame& f) {
  if (f.record->PPShowHeader) drawHeader(s, f);
  if (f.record->PPShowFooter) drawFooter(s, f);
}

void PPDrawPageBody(PPSurface& s, const PPPageFrame& f) {
  std::unique_ptr<PPFont> own;
  if (!f.bodyFont) own = std::make_unique<PPFont>(f.bodyFace, f.bodySize, f.bodyStyle);
  s.selectFont(f.bodyFont ? f.bodyFont : own.get());
  if (f.kind.fitBody && f.lines.first <= f.lines.last) {
    if (auto fitted = fittedBodyFont(s, f)) {
      own = std::move(fitted);
      s.selectFont(own.get());
    }
  }

  const PPLineStore& text = *f.text;
  const int nw = PPRoundedWidth(s, "0000");
  // A line is laid out only as far as the target reaches (the canvas beyond
  // the paper on screen, the printable area on a printer).
  const QImage* target = s.image();
  const double right = target ? target->deviceIndependentSize().width() : f.page.x0 + f.page.w;
  const double room = (right - f.edges.PPTextLeft) * 72.0 / f.page.ppiX;
  ParagraphDirection direction(f.document, f.documentEnds);
  for (long long c = 0; f.lines.first + c <= f.lines.last; ++c) {
    const double y = f.edges.PPTextTop + static_cast<double>(f.lineStep) * static_cast<double>(c);
    if (f.record->PPLineNumbers)
      PPPrintAt(s, f.edges.PPTextLeft - 1.3 * nw, y,
                PPFormatMask0000(f.perPage * (f.pageNumber - 1) + c + 1));
    const std::string_view line = text[static_cast<std::size_t>(f.lines.first + c)];
    // A line of a right-to-left paragraph ends at the text rectangle's right.
    if (direction.rightToLeft(line)) {
      s.moveTo(f.edges.PPTextRight - s.textWidth(line), y);
      s.print(line, true);
      continue;
    }
    s.moveTo(f.edges.PPTextLeft, y);
    s.print(s.font() ? line.substr(0, PPVisiblePrefix(s.font()->text(), line, room)) : line, false);
  }
  if (own) s.selectFont(nullptr);  // the page's own font goes with it
}

void PPDrawPageGuides(PPSurface& s, const PPPageFrame& f) {
  const PPPageOnTarget& p = f.page;
  const PPPageEdges& e = f.edges;
  if (f.kind.guidePen) {
    // This pen stays in force on the target afterwards.
    s.setPenWidth(2);
    s.setPenStyle(PPPenDashDotDot);
  }
  auto hline = [&](double y) {
    s.moveTo(p.x0, y);
    s.lineTo(p.x0 + p.w, y);
  };
  auto vline = [&](double x) {
    s.moveTo(x, p.y0);
    s.lineTo(x, p.y0 + p.h);
  };
  const double y1 = PPRound(e.printTop);
  const double y2 = PPRound(y1 + p.ppiY * p.header * p.z);
  const double y3 = PPRound(y2 + p.ppiY * p.marginTop * p.z);
  const double y4 = PPRound(e.printBottom);
  const double y5 = PPRound(y4 - p.ppiY * p.footer * p.z);
  const double y6 = PPRound(y5 - p.ppiY * p.marginBottom * p.z);
  for (double y : {y1, y2, y3, y4, y5, y6}) hline(y);
  const double x1 = PPRound(e.printLeft);
  const double x2 = PPRound(x1 + p.ppiX * p.marginLeft * p.z);
  const double x3 = PPRound(e.printRight);
  const double x4 = PPRound(x3 - p.ppiX * p.marginRight * p.z);
  for (double x : {x1, x2, x3, x4}) vline(x);
  if (f.kind.textBox)
    s.box(e.PPTextLeft, e.PPTextTop, e.PPTextRight, e.PPTextBottom, 0, kTextBoxColour,
          kPPNoColour);
}

void PPComposeFramedPage(PPSurface& s, const PPPageFrame& f) {
  const PPSettings& st = *f.record;
  const PPPageOnTarget& p = f.page;
  const int32_t text = PPRecordColour(st.PPTextColor);
  if (f.kind.sheet) {
    s.box(p.x0 + 10, p.y0 + 10, p.x0 + p.w + 10, p.y0 + p.h + 10, 0, kShadowColour,
          kShadowColour);
    const int32_t paper = PPRecordColour(st.PPBGColor);
    s.box(p.x0, p.y0, p.x0 + p.w, p.y0 + p.h, 0, text, paper);
    s.setForeground(text);
    s.setBackground(paper);
  }
  if (const PPBitmap* bg = f.background.bitmap)
    s.stretch(bg->image(), QRectF(0, 0, bg->width(), bg->height()), f.background.dest,
              f.kind.backgroundHalftone);
  s.setForeground(text);
  s.setBackground(kPPNoColour);
  PPDrawBands(s, f);
  const bool guides = st.PPMarginOutlines;
  if (guides && f.kind.guidesBeforeBody) PPDrawPageGuides(s, f);
  PPDrawPageBody(s, f);
  if (guides && !f.kind.guidesBeforeBody) PPDrawPageGuides(s, f);
}
