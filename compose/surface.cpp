/*
 * Turns drawing calls into pixels or PDF output on one attached target: a page view's canvas, a
 * bitmap or a printer. Attaching sets the target's kind and points the surface at that target's
 * drawing state, so a font, pen or position set afterwards lands there and later calls read it
 * back. A call draws with QPainter on image(), which is null for printers, or on printerCanvas(),
 * which is null for everything else, so it may try both and only one takes effect. Targets are
 * held by plain pointers and must outlive their attachment.
 */
#include "compose/surface.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "compose/pdf_drawing.h"
#include "text/layout_measure.h"
#include "text/line_layout.h"

// Red is the low byte: 0xFF8000 gives red 0, green 128 and blue 255. The top byte is dropped, so
// -1 would come out white; special colours must be resolved before the call.
QColor PPQColor(int32_t bgr) {
  const auto v = static_cast<uint32_t>(bgr);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

int32_t PPBgrColour(const QColor& c) {
  return static_cast<int32_t>(static_cast<uint32_t>(c.red()) |
                              (static_cast<uint32_t>(c.green()) << 8) |
                              (static_cast<uint32_t>(c.blue()) << 16));
}

namespace {

Qt::PenStyle qtPenStyle(int style) {
  switch (style) {
    case PPPenDash: return Qt::DashLine;
    case PPPenDot: return Qt::DotLine;
    case PPPenDashDot: return Qt::DashDotLine;
    case PPPenDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

}  // namespace

PPSurface::PPSurface() = default;
// Defined here because the header only forward-declares PPPdfCanvas, and destroying the unique_ptr
// to it needs the complete type.
PPSurface::~PPSurface() = default;

void PPSurface::attachCanvas(PPCanvasView* view) {
  pageCanvas_ = nullptr;
  kind_ = view ? Kind::Canvas : Kind::None;
  view_ = view;
  state_ = view ? &view->drawState : &none_;
}

void PPSurface::attachBitmap(PPBitmap* bitmap) {
  pageCanvas_ = nullptr;
  kind_ = bitmap ? Kind::Bitmap : Kind::None;
  bitmap_ = bitmap;
  state_ = bitmap ? &bitmap->drawState : &none_;
}

void PPSurface::attachPrinter(PPPrinter* printer) {
  pageCanvas_ = nullptr;
  kind_ = printer ? Kind::Printer : Kind::None;
  printer_ = printer;
  // Compared by instance number rather than address. The same printer keeps its font, pen,
  // position and canvas across attachments; another one starts with fresh state and drops the old
  // canvas.
  if (printer && printer->instance() != printerTarget_.printer) {
    printerTarget_ = PrinterTarget{};
    printerTarget_.printer = printer->instance();
  }
  state_ = printer ? &printerTarget_.state : &none_;
}

// Leaves printerTarget_ untouched, so drawing the page changes neither the state nor the canvas
// kept for the printer itself. `canvas` and `state` are borrowed until the next attach or detach.
void PPSurface::attachPrinterPage(PPPrinter& printer, PPPdfCanvas& canvas, PPDrawState& state) {
  kind_ = Kind::Printer;
  printer_ = &printer;
  pageCanvas_ = &canvas;
  state_ = &state;
}

// The old view, bitmap and printer pointers stay set; kind_ decides whether they are read, so it
// has to change with every switch of target.
void PPSurface::detach() {
  pageCanvas_ = nullptr;
  kind_ = Kind::None;
  state_ = &none_;
}

void PPSurface::redraw() {
  if (kind_ == Kind::Canvas) view_->redraw();
}

QImage* PPSurface::image() {
  if (kind_ == Kind::Canvas) return &view_->canvas();
  if (kind_ == Kind::Bitmap) return &bitmap_->image();
  return nullptr;
}

QPaintDevice* PPSurface::device() const {
  switch (kind_) {
    case Kind::Canvas: return &view_->canvas();
    case Kind::Bitmap: return &bitmap_->image();
    case Kind::Printer: return nullptr;
    case Kind::None: break;
  }
  return nullptr;
}

template <class Draw>
void PPSurface::paint(Draw&& draw) {
  if (QImage* target = image()) {
    // The painter ends with the call, so pens and render hints do not carry over to the next
    // drawing.
    QPainter p(target);
    draw(p);
  }
}

void PPSurface::record(PPDrawCall::Kind kind, const QRectF& rect, std::string_view text,
                       int32_t colour) {
  if (!recorder_) return;
  recorder_->push_back(PPDrawCall{kind, rect, std::string(text),
                                  state_->font ? state_->font->points() : 0.0, colour,
                                  state_->penWidth, state_->penStyle});
}

PPPdfCanvas* PPSurface::printerCanvas() {
  if (kind_ != Kind::Printer) return nullptr;
  if (pageCanvas_) return pageCanvas_;
  PPPdfJob* job = printer_->page();
  if (!job) return nullptr;
  PrinterTarget& t = printerTarget_;
  // A canvas draws on one document only, so a changed serial calls for a new one; within a
  // document it is reused.
  if (!t.canvas || t.document != printer_->documentSerial()) {
    t.canvas = std::make_unique<PPPdfCanvas>(*job, QPointF(printer_->printableRect().topLeft()),
                                             printer_->ppiX(), printer_->ppiY());
    t.document = printer_->documentSerial();
  }
  return t.canvas.get();
}

PPPdfPen PPSurface::pen(int32_t colour) const {
  return PPPdfPen{colour, static_cast<double>(state_->penWidth), state_->penStyle};
}

// The scale is pixels per point, with 72 points to the inch: 600 ppi gives 8.33, a 96 dpi image
// 1.33. Measuring for a printer reads its resolution without asking it for a page.
std::optional<PPSurface::TextOnTarget> PPSurface::textOnTarget() const {
  if (!state_->font) return std::nullopt;
  if (kind_ == Kind::Printer)
    return TextOnTarget{&state_->font->text(),
                        PPTextScale{printer_->ppiX() / 72.0, printer_->ppiY() / 72.0}};
  QPaintDevice* dev = device();
  if (!dev) return std::nullopt;
  return TextOnTarget{&state_->font->text(),
                      PPTextScale{dev->logicalDpiX() / 72.0, dev->logicalDpiY() / 72.0}};
}

void PPSurface::print(std::string_view text) { printLine(text, std::nullopt); }

void PPSurface::print(std::string_view text, bool rightToLeft) {
  printLine(text, rightToLeft);
}

// The line is laid out once in points and scaled for the target. Without a font or a target it
// returns before anything is recorded or the position moves.
void PPSurface::printLine(std::string_view text, std::optional<bool> rightToLeft) {
  const auto on = textOnTarget();
  if (!on) return;
  const PPFaceMetrics fm = on->font->metrics();
  const PPTextScale sc = on->scale;
  // Laid out into storage kept from line to line.
  static thread_local PPLineLayout layout;
  // Tests whether a direction was given, not which one: a value of false still means an explicit
  // left-to-right line.
  if (rightToLeft)
    PPLayOutLine(*on->font, text, *rightToLeft, layout);
  else
    PPLayOutLine(*on->font, text, layout);
  const QPointF at = state_->position;
  record(PPDrawCall::Text, QRectF(at, QSizeF()), text, state_->foreground);
  const int32_t style = state_->font->style();
  const double width = layout.advance * sc.x;
  // The background covers ascent plus descent, not the line gap. With ascent 9, descent 3 and
  // scale 2 at y 100, the cell is 24 high and the baseline lies at 118.
  const QRectF cell(at, QSizeF(width, (fm.ascent + fm.descent) * sc.y));
  const QPointF origin(at.x(), at.y() + fm.ascent * sc.y);
  const std::vector<QRectF> bars =
      PPDecorationBars(*on->font, origin, width, sc,
                       {(style & PPFontUnderline) != 0, (style & PPFontStrikeOut) != 0});
  const int32_t fg = state_->foreground, bg = state_->background;
  if (kind_ == Kind::Printer) {
    if (PPPdfCanvas* c = printerCanvas()) {
      if (bg != kPPNoColour) c->fill(cell, bg);
      c->text(layout, text, origin, fg);
      for (const QRectF& bar : bars) c->fill(bar, fg);
    }
  } else {
    paint([&](QPainter& p) {
      if (bg != kPPNoColour) p.fillRect(cell, PPQColor(bg));
      p.setPen(PPQColor(fg));
      PPDrawLineLayout(p, layout, origin, sc);
      for (const QRectF& bar : bars) p.fillRect(bar, PPQColor(fg));
    });
  }
  // x returns to 0, not to where this line began. The position moves even when the printer gave no
  // canvas to draw on.
  state_->position = QPointF(0, at.y() + PPLineHeightOf(*on->font, sc.y));
}

double PPSurface::textWidth(std::string_view text) const {
  const auto on = textOnTarget();
  if (!on) return 0.0;
  const double ticks = static_cast<double>(
      PPLineAdvance(*on->font, text, on->font->blankAdvance(), [](int64_t t) { return t; }));
  return ticks / kPPTicksPerPoint * on->scale.x;
}

double PPSurface::textHeight(std::string_view) const {
  const auto on = textOnTarget();
  if (!on) return 0.0;
  const PPFaceMetrics fm = on->font->metrics();
  return (fm.ascent + fm.descent) * on->scale.y;
}

int PPSurface::lineHeight() const {
  const auto on = textOnTarget();
  return on ? PPLineHeightOf(*on->font, on->scale.y) : 1;
}

void PPSurface::lineTo(double x, double y, int32_t colour) {
  const QPointF from = state_->position, to(x, y);
  const QColor c = PPQColor(colour == kPPCurrentColour ? state_->foreground : colour);
  record(PPDrawCall::Line, QRectF(from, to), {}, PPBgrColour(c));
  if (PPPdfCanvas* canvas = printerCanvas()) canvas->line(from, to, pen(PPBgrColour(c)));
  paint([&](QPainter& p) {
    const int width = std::max(1, state_->penWidth);
    QPen pen(c, width, qtPenStyle(state_->penStyle), Qt::FlatCap);
    p.setPen(pen);
    // One device pixel a pixel, a line of an odd width covers the pixels
    // below (or right of) its middle; finer pixels show it there too.
    QPointF across;
    // At ratio 2, a line of width 1 along y = 10 is drawn at 10.5 and fills 10 to 11; without the
    // shift it would fill 9.5 to 10.5. The longer direction decides the axis, horizontal on a tie.
    if (width % 2 && p.device()->devicePixelRatio() != 1)
      across = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y()) ? QPointF(0, 0.5)
                                                                          : QPointF(0.5, 0);
    p.drawLine(from + across, to + across);
  });
  state_->position = to;
}

void PPSurface::box(double x1, double y1, double x2, double y2, int radiusPercent,
                    int32_t lineColour, int32_t fillColour, int fillStyle) {
  const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  const double radius = std::clamp(radiusPercent, 0, 100) / 2.0;
  record(PPDrawCall::Box, r, {}, lineColour);
  if (PPPdfCanvas* canvas = printerCanvas()) {
    // For a 200 by 100 box and 40 per cent, radius is 20 and corner is 50 * 20 / 100 = 10 on both
    // axes. The relative radii used on images follow width and height separately, there 20 and 10.
    const double corner = std::min(r.width(), r.height()) / 2 * radius / 100.0;
    if (fillColour != kPPNoColour && fillStyle == PPFillSolid)
      canvas->fill(r, fillColour == kPPCurrentColour ? state_->foreground : fillColour, corner);
    if (lineColour != kPPNoColour)
      canvas->outline(r, pen(lineColour == kPPCurrentColour ? state_->foreground : lineColour),
                      corner);
    return;
  }
  paint([&](QPainter& p) {
    // The fill covers the box; the outline runs inside its edge.
    if (fillColour != kPPNoColour && fillStyle == PPFillSolid) {
      const QColor fill = PPQColor(fillColour == kPPCurrentColour ? state_->foreground : fillColour);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      if (radius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(r, radius, radius, Qt::RelativeSize);
      } else {
        p.fillRect(r, fill);
      }
    }
    if (lineColour != kPPNoColour) {
      const double w = std::max(1, state_->penWidth);
      QPen pen(PPQColor(lineColour == kPPCurrentColour ? state_->foreground : lineColour), w,
               qtPenStyle(state_->penStyle), Qt::SquareCap, Qt::MiterJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Moving the path in by half the pen width puts the stroke's outer side on the box's edge:
      // with a width of 3 the path lies 1.5 inside.
      const QRectF inner = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
      if (radius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(inner, radius, radius, Qt::RelativeSize);
      } else {
        p.drawRect(inner);
      }
    }
  });
}

void PPSurface::clear(int32_t colour) {
  // With kPPCurrentColour the background fills the target; if that is itself kPPNoColour, the
  // target turns white.
  const int32_t c = colour == kPPCurrentColour ? state_->background : colour;
  const QColor fill = c == kPPNoColour ? QColor(Qt::white) : PPQColor(c);
  if (QImage* img = image()) {
    img->fill(fill);
    return;
  }
  if (PPPdfCanvas* canvas = printerCanvas())
    canvas->fill(QRectF(QPointF(0, 0), QSizeF(printer_->printableRect().size())),
                 PPBgrColour(fill));
}

namespace {

// The device pixels that cover `logical` on an image of `ratio`.
QRect devicePixelsOf(const QRect& logical, qreal ratio) {
  // Rounds outwards so that partly covered pixels are included; right() is the last pixel, hence
  // the + 1. At ratio 1.5, x 1 with width 3 spans 1.5 to 6, giving left 1 and width 5.
  const int left = static_cast<int>(std::floor(logical.left() * ratio));
  const int top = static_cast<int>(std::floor(logical.top() * ratio));
  const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
  const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
  return QRect(left, top, right - left, bottom - top);
}

// The part `from` (logical pixels) of `source` at `ratio`: its own pixels at
// the source's ratio, else resampled smoothly to the size it takes there.
QImage partAt(const QImage& source, const QRect& from, qreal ratio) {
  QImage part = source.copy(devicePixelsOf(from, source.devicePixelRatio()));
  if (ratio != source.devicePixelRatio())
    part = part.scaled(static_cast<int>(std::ceil(from.width() * ratio)),
                       static_cast<int>(std::ceil(from.height() * ratio)),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Without this the part would be drawn at its pixel count instead of its logical size.
  part.setDevicePixelRatio(ratio);
  return part;
}

}  // namespace

void PPSurface::copyFrom(const QImage& source, const QRect& from, QPoint to) {
  const QImage* target = image();
  const qreal ratio = target ? target->devicePixelRatio() : 1.0;
  if (ratio != 1 || source.devicePixelRatio() != 1) {
    // Logical pixels: only the part of `from` the source has is copied.
    const QSizeF size = source.deviceIndependentSize();
    const QRect inside = from & QRect(0, 0, static_cast<int>(std::floor(size.width())),
                                      static_cast<int>(std::floor(size.height())));
    if (inside.isEmpty()) return;
    const QImage part = partAt(source, inside, ratio);
    paint([&](QPainter& p) {
      p.setCompositionMode(QPainter::CompositionMode_Source);
      // A part clipped at its left or top moves by what was cut: with `from` starting at x -5 and
      // `to` at 20, it is drawn at 25.
      p.drawImage(QPointF(to + inside.topLeft() - from.topLeft()), part);
    });
    return;
  }
  // Copying a canvas onto itself needs its own copy of the source.
  const QImage src = (target && &source == target) ? source.copy(from) : QImage();
  paint([&](QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (!src.isNull())
      p.drawImage(to, src);
    else
      p.drawImage(to, source, from);
  });
}

void PPSurface::stretch(const QImage& source, const QRectF& from, const QRectF& to,
                        bool halftone) {
  record(PPDrawCall::Stretch, to);
  if (PPPdfCanvas* canvas = printerCanvas()) canvas->stretch(source, from, to);
  paint([&](QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, halftone);
    p.drawImage(to, source, from);
  });
}

void PPSurface::formFeed() {
  // Passed on only when the printer itself is attached, not a page composed apart from it.
  if (kind_ == Kind::Printer && !pageCanvas_) printer_->formFeed();
}
