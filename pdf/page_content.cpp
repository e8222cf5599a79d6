/*
 * Gathers a page's drawing as PDF operators in one string and compresses it at the end. Drawing
 * calls share two states, what the caller wants and what the stream has already set; colours, line
 * width and dashes are written only where the two differ. Shapes and images first close an open
 * text block. The fonts and images used are handed over with the finished page.
 */
#include "pdf/page_content.h"

#include <algorithm>

#include "pdf/deflate.h"
#include "pdf/pdf_syntax.h"

namespace {

// The Bezier control distance that draws a quarter circle of radius 1.
constexpr double kArc = 0.5522847498;

// Lengths drawn and skipped in turn, counted in line widths; an empty list is a solid line.
std::vector<double> dashPattern(PPDashStyle style) {
  switch (style) {
    case PPDashStyle::Solid: return {};
    case PPDashStyle::Dash: return {4, 2};
    case PPDashStyle::Dot: return {1, 1};
    case PPDashStyle::DashDot: return {4, 2, 1, 2};
    case PPDashStyle::DashDotDot: return {4, 2, 1, 2, 1, 2};
  }
  return {};
}

}  // namespace

PPPageContent::PPPageContent(double width, double height) : width_(width), height_(height) {
  out_.reserve(8192);
}

void PPPageContent::number(double v, int decimals) {
  PPAppendNumber(out_, v, decimals);
  out_ += ' ';
}

void PPPageContent::syncFill(PPPdfColour colour) {
  if (colour == emitted_.fill) return;
  number(colour.red / 255.0, 4);
  number(colour.green / 255.0, 4);
  number(colour.blue / 255.0, 4);
  out_ += "rg\n";
  emitted_.fill = colour;
}

void PPPageContent::syncStroke() {
  if (wanted_.stroke != emitted_.stroke) {
    number(wanted_.stroke.red / 255.0, 4);
    number(wanted_.stroke.green / 255.0, 4);
    number(wanted_.stroke.blue / 255.0, 4);
    out_ += "RG\n";
    emitted_.stroke = wanted_.stroke;
  }
  if (wanted_.lineWidth != emitted_.lineWidth) {
    number(wanted_.lineWidth);
    out_ += "w\n";
    emitted_.lineWidth = wanted_.lineWidth;
  }
  // Dashes grow with the line: Dash at width 2 gives 8 on and 4 off. Width 0, PDF's thinnest line,
  // counts as 1 so that the lengths do not vanish.
  const double unit = wanted_.lineWidth > 0 ? wanted_.lineWidth : 1;
  // A new width alone rewrites the dashes, but not a solid line, whose empty pattern has no
  // lengths to scale.
  if (wanted_.dash != emitted_.dash ||
      (wanted_.dash != PPDashStyle::Solid && unit != emitted_.dashWidth)) {
    out_ += '[';
    bool first = true;
    for (double length : dashPattern(wanted_.dash)) {
      if (!first) out_ += ' ';
      first = false;
      PPAppendNumber(out_, length * unit);
    }
    out_ += "]0 d\n";
    emitted_.dash = wanted_.dash;
    emitted_.dashWidth = unit;
  }
}

void PPPageContent::paintPath(PPPaint paint) {
  switch (paint) {
    case PPPaint::Stroke: out_ += "S\n"; break;
    case PPPaint::Fill: out_ += "f\n"; break;
    case PPPaint::FillAndStroke: out_ += "B\n"; break;
  }
}

void PPPageContent::endText() {
  if (!inText_) return;
  out_ += "ET\n";
  inText_ = false;
}

void PPPageContent::line(double x1, double y1, double x2, double y2) {
  endText();
  syncStroke();
  number(x1);
  number(py(y1));
  out_ += "m ";
  number(x2);
  number(py(y2));
  out_ += "l S\n";
}

void PPPageContent::rectangle(const PPPdfRect& r, PPPaint paint) {
  endText();
  // State goes before the path, as PDF allows no colour or width operators between a path's start
  // and its painting.
  if (paint != PPPaint::Stroke) syncFill(wanted_.fill);
  if (paint != PPPaint::Fill) syncStroke();
  number(r.x);
  number(py(r.y + r.height));
  number(r.width);
  number(r.height);
  out_ += "re ";
  paintPath(paint);
}

void PPPageContent::roundedRectangle(const PPPdfRect& r, double radius, PPPaint paint) {
  // At most half of either side: 15 on a 100 by 20 box becomes 10, and the short ends turn into
  // half circles.
  radius = std::min({radius, r.width / 2, r.height / 2});
  // Written this way round so that a NaN radius also gives a plain rectangle.
  if (!(radius > 0)) {
    rectangle(r, paint);
    return;
  }
  endText();
  if (paint != PPPaint::Stroke) syncFill(wanted_.fill);
  if (paint != PPPaint::Fill) syncStroke();
  const double left = r.x, right = r.x + r.width;
  const double top = py(r.y), bottom = py(r.y + r.height);
  // With a radius of 10, k is about 5.52, so the control points lie about 4.48 from the corner
  // along each edge.
  const double k = radius * kArc;
  auto point = [&](double x, double y, const char* op) {
    number(x);
    number(y);
    out_ += op;
  };
  auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
    number(x1);
    number(y1);
    number(x2);
    number(y2);
    number(x3);
    number(y3);
    out_ += "c\n";
  };
  point(left + radius, bottom, "m\n");
  point(right - radius, bottom, "l\n");
  curve(right - radius + k, bottom, right, bottom + radius - k, right, bottom + radius);
  point(right, top - radius, "l\n");
  curve(right, top - radius + k, right - radius + k, top, right - radius, top);
  point(left + radius, top, "l\n");
  curve(left + radius - k, top, left, top - radius + k, left, top - radius);
  point(left, bottom + radius, "l\n");
  curve(left, bottom + radius - k, left + radius - k, bottom, left + radius, bottom);
  out_ += "h ";
  paintPath(paint);
}

void PPPageContent::image(PPPdfImageId image, const PPPdfRect& d) {
  endText();
  // PDF draws an image in the unit square, so the matrix scales it to its size and moves its
  // lower-left corner into place; q and Q keep that matrix from later drawing.
  out_ += "q ";
  number(d.width);
  out_ += "0 0 ";
  number(d.height);
  number(d.x);
  number(py(d.y + d.height));
  out_ += "cm /Im";
  PPAppendInteger(out_, image);
  out_ += " Do Q\n";
  // Kept sorted, each id once: drawing 3 with {2, 5} held gives {2, 3, 5}, and drawing it again
  // changes nothing.
  auto at = std::lower_bound(images_.begin(), images_.end(), image);
  if (at == images_.end() || *at != image) images_.insert(at, image);
}

// To be called last: it moves the fonts, images and status out and leaves emitted_ as it was, so
// operators added afterwards would count on state the emptied stream no longer sets.
PPPdfPage PPPageContent::finish() {
  endText();
  PPPdfPage page;
  page.width = width_;
  page.height = height_;
  page.content = PPDeflateFast(out_);
  page.faces.reserve(fonts_.size());
  for (Font& font : fonts_) page.faces.push_back(std::move(font.use));
  page.images = std::move(images_);
  page.status = std::move(status_);
  out_.clear();
  return page;
}
