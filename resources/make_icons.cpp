// Draws the program's icons as PNG files into the folder it is given:
// every icon at 24 x 24 (NAME.png) and for screens of 1.5 and 2 device
// pixels a pixel at 36 and 48 (NAME@1.5x.png, NAME@2x.png), each with its
// ink mask (NAME-ink.png, ...); the two logos also at 48 and 256.
//   make_icons DIR [--sheet FILE]
// --sheet also writes a contact sheet of all icons at each size, on white,
// on grey and on a dark ground (there in a light ink), and at 4x, for
// looking them over.
//
// Every icon is drawn on a 24-unit design grid, one unit a pixel at 24 px.
// Outlines are 1.5 units wide with their outer edge on the grid, corners
// have an outer radius of 1.5, and shading is lit from the top left.
//
// The ink is the slate of the outlines and dark strokes. An ink mask is a
// grey image of how much of each pixel is ink (the icon drawn in black ink
// and in white ink, premultiplied, differs by it), and its text "Ink" names
// the ink drawn: the program inks an icon anew where the window's colour
// leaves the slate too little contrast.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

const QColor kSlate(0x37, 0x47, 0x4F);
const QColor kBlue(0x1E, 0x88, 0xE5);
const QColor kGreen(0x43, 0xA0, 0x47);
const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kRed(0xE5, 0x39, 0x35);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLightGrey(0xCF, 0xD8, 0xDC);
const QColor kLineGrey(0x90, 0xA4, 0xAE);

// The ink being drawn with: the slate, or black and white for a mask.
QColor gInk = kSlate;

constexpr double kStroke = 1.5;
constexpr double kHalf = kStroke / 2;
constexpr double kRadius = 1.5;
constexpr double kPi = 3.14159265358979323846;

// ---- Drawing helpers ------------------------------------------------------

QPen outlinePen(const QColor& colour = gInk, double width = kStroke) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A fill lit from the top left: lighter there, a little darker at the
// bottom right of `bounds`.
QBrush lit(const QColor& base, const QRectF& bounds) {
  QLinearGradient g(bounds.topLeft(), bounds.bottomRight());
  g.setColorAt(0, base.lighter(112));
  g.setColorAt(1, base.darker(106));
  return QBrush(g);
}

// A closed polygon whose corners are rounded to `radius`.
QPainterPath roundedPolygon(const std::vector<QPointF>& pts, double radius) {
  QPainterPath path;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF prev = pts[(i + n - 1) % n];
    const QPointF at = pts[i];
    const QPointF next = pts[(i + 1) % n];
    const auto toward = [&](QPointF to) {
      const QPointF d = to - at;
      const double len = std::hypot(d.x(), d.y());
      const double r = std::min(radius, len / 2);
      return at + d * (len > 0 ? r / len : 0);
    };
    const QPointF in = toward(prev);
    const QPointF out = toward(next);
    if (i == 0)
      path.moveTo(in);
    else
      path.lineTo(in);
    path.quadTo(at, out);
  }
  path.closeSubpath();
  return path;
}

QPainterPath roundedRect(const QRectF& r, double radius) {
  return roundedPolygon({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()},
                        radius);
}

// A rectangle whose outline lies within `outer`, filled with `fill`.
void box(QPainter& p, const QRectF& outer, const QColor& fill) {
  const QRectF centre = outer.adjusted(kHalf, kHalf, -kHalf, -kHalf);
  p.setPen(outlinePen());
  p.setBrush(lit(fill, outer));
  p.drawPath(roundedRect(centre, kRadius - kHalf));
}

// Clears the icon around `shape` by `gap`, so a badge drawn there stands
// apart from what lies beneath.
void knockOut(QPainter& p, const QPainterPath& shape, double gap = 1.0) {
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.setPen(QPen(Qt::black, 2 * gap, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::black);
  p.drawPath(shape);
  p.restore();
}

void solid(QPainter& p, const QPainterPath& shape, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(lit(colour, shape.boundingRect()));
  p.drawPath(shape);
}

// Rows of text: one-unit lines at the given rows, from `left` to `right`.
void textLines(QPainter& p, double left, double right, const std::vector<double>& rows,
               const QColor& colour = kLineGrey) {
  for (double y : rows) p.fillRect(QRectF(left, y, right - left, 1), colour);
}

// A sheet of paper within `outer`, its top-right corner folded by `fold`.
void page(QPainter& p, const QRectF& outer, double fold) {
  const QRectF c = outer.adjusted(kHalf, kHalf, -kHalf, -kHalf);
  const double f = fold - kHalf;
  p.setPen(outlinePen());
  p.setBrush(lit(kWhite, outer));
  p.drawPath(roundedPolygon({c.topLeft(), {c.right() - f, c.top()},
                             {c.right(), c.top() + f}, c.bottomRight(), c.bottomLeft()},
                            kRadius - kHalf));
  p.setBrush(kLightGrey);
  QPolygonF ear;
  ear << QPointF(c.right() - f, c.top()) << QPointF(c.right() - f, c.top() + f)
      << QPointF(c.right(), c.top() + f);
  p.drawPolygon(ear);
}

QPainterPath pageShape(const QRectF& outer) { return roundedRect(outer, kRadius); }

// A printer in the top left of the icon, leaving the bottom-right corner
// to a badge.
void printer(QPainter& p) {
  box(p, {6, 2, 10, 7}, kWhite);  // the sheet going in
  box(p, {1, 6, 20, 10}, kLightGrey);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawRoundedRect(QRectF(16, 8, 2, 2), 0.5, 0.5);
  box(p, {5, 12, 12, 8}, kWhite);  // the sheet coming out
  textLines(p, 7, 15, {15, 17});
}

// A gear of `teeth` teeth centred on `c`, with a hole.
QPainterPath gearShape(QPointF c, double outer, double root, double hole, int teeth) {
  QPainterPath path;
  const double pitch = 2 * kPi / teeth;
  QPolygonF poly;
  for (int i = 0; i < teeth; ++i) {
    const double a = i * pitch - kPi / 2;
    const double spans[] = {-0.30, -0.15, 0.15, 0.30};
    const double radii[] = {root, outer, outer, root};
    for (int k = 0; k < 4; ++k)
      poly << c + QPointF(std::cos(a + spans[k] * pitch), std::sin(a + spans[k] * pitch)) *
                      radii[k];
  }
  path.addPolygon(poly);
  path.closeSubpath();
  path.addEllipse(c, hole, hole);
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

// A gear in flat ink.
void gear(QPainter& p, QPointF c, double outer) {
  const QPainterPath shape = gearShape(c, outer, outer * 0.72, outer * 0.34, 8);
  knockOut(p, shape);
  p.setPen(Qt::NoPen);
  p.setBrush(gInk);
  p.drawPath(shape);
}

QPainterPath discShape(QPointF c, double r) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return path;
}

// A filled arrow pointing right from `tail` to its tip at `tipX`, centred on
// row `y`: a shaft of `shaft` units and a head `head` units tall and long.
QPainterPath arrowShape(double tail, double tipX, double y, double shaft, double head) {
  const double neck = std::round(tipX - head / 2);
  return roundedPolygon({{tail, y - shaft / 2}, {neck, y - shaft / 2}, {neck, y - head / 2},
                         {tipX, y}, {neck, y + head / 2}, {neck, y + shaft / 2},
                         {tail, y + shaft / 2}},
                        0.5);
}

QPainterPath mirrored(const QPainterPath& path) {
  QTransform flip(-1, 0, 0, 1, 24, 0);
  return flip.map(path);
}

// A question mark centred in the icon, in `colour`.
void questionMark(QPainter& p, const QColor& colour) {
  QPainterPath hook;
  hook.moveTo(9, 9.5);
  hook.arcTo(QRectF(9, 6, 6, 6), 180, -230);
  hook.quadTo(12, 12.6, 12, 14.25);
  p.setPen(QPen(colour, 2.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(12, 17.6), 1.35, 1.35);
}

// A magnifier: lens centred on `c` with outer radius `r`, handle to `end`.
void magnifier(QPainter& p, QPointF c, double r, QPointF end) {
  const QPointF dir = (end - c) / std::hypot(end.x() - c.x(), end.y() - c.y());
  const QPointF neck = c + dir * (r - 0.5);
  p.setPen(QPen(gInk, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(neck + dir * 1.5, end);
  QRadialGradient glass(c - QPointF(r, r) * 0.4, r * 1.6);
  glass.setColorAt(0, QColor(255, 255, 255, 235));
  glass.setColorAt(1, QColor(0xBB, 0xDE, 0xFB, 235));
  p.setPen(QPen(gInk, 2.0));
  p.setBrush(glass);
  p.drawEllipse(c, r - 1.0, r - 1.0);
  // A glint on the glass, toward the light.
  p.setPen(QPen(kWhite, 1.25, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const double g = r - 2.8;
  p.drawArc(QRectF(c.x() - g, c.y() - g, 2 * g, 2 * g), 100 * 16, 70 * 16);
}

QPainterPath starShape(QPointF c, double outer, double inner) {
  QPolygonF poly;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 ? inner : outer;
    poly << c + QPointF(std::cos(a), std::sin(a)) * r;
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

// A filled head at the end of `line`, along its direction there.
void arrowHead(QPainter& p, const QPainterPath& line, double length, double width,
               const QColor& colour) {
  const QPointF end = line.pointAtPercent(1);
  const double angle = line.angleAtPercent(1) * kPi / 180;
  const QPointF along(std::cos(angle), -std::sin(angle));
  const QPointF across(-along.y(), along.x());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF() << end + along * length << end + across * (width / 2)
                            << end - across * (width / 2));
}

// The centre of the badge in the bottom-right corner of a printer icon.
const QPointF kBadgeCentre(18, 18);

// ---- The icons ------------------------------------------------------------

void ppprint(QPainter& p) {
  printer(p);
  gear(p, kBadgeCentre, 5.5);
}

void ppsettings(QPainter& p) {
  page(p, {3, 1, 15, 20}, 4);
  textLines(p, 6, 13, {7, 10, 13});
  gear(p, {17, 17}, 6.5);
}

void pageWithArrow(QPainter& p, bool right) {
  const QPainterPath arrow = arrowShape(9, 22, 14, 4, 12);
  const QPainterPath shape = right ? arrow : mirrored(arrow);
  page(p, right ? QRectF{2, 1, 14, 20} : QRectF{8, 1, 14, 20}, 4);
  const double left = right ? 5 : 11;
  textLines(p, left, left + 8, {6, 9});
  knockOut(p, shape);
  solid(p, shape, kBlue);
}

void ppright(QPainter& p) { pageWithArrow(p, true); }
void ppleft(QPainter& p) { pageWithArrow(p, false); }

void ppprintall(QPainter& p) {
  printer(p);
  const QRectF sheets[] = {{10, 9, 8, 11}, {13, 11, 8, 11}, {16, 13, 8, 11}};
  QPainterPath all;
  for (const QRectF& s : sheets) all.addPath(pageShape(s));
  knockOut(p, all);
  for (const QRectF& s : sheets) page(p, s, 3);
  textLines(p, 18, 21, {18, 20});
}

void ppprintpage(QPainter& p) {
  printer(p);
  const QRectF sheet(14, 11, 10, 13);
  knockOut(p, pageShape(sheet));
  page(p, sheet, 3);
  p.fillRect(QRectF(16, 16, 6, 2), kBlue);
  textLines(p, 16, 21, {19, 21});
}

void ppprintrange(QPainter& p) {
  printer(p);
  const QRectF a(11, 11, 7, 9);
  const QRectF b(17, 11, 7, 9);
  QPainterPath both = pageShape(a);
  both.addPath(pageShape(b));
  both.addRect(QRectF(11, 20, 13, 4));
  knockOut(p, both);
  page(p, a, 3);
  page(p, b, 3);
  // The bracket under the pages that marks them as one range.
  p.setPen(QPen(kBlue, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  QPolygonF bracket;
  bracket << QPointF(11.75, 20.5) << QPointF(11.75, 22.75) << QPointF(23.25, 22.75)
          << QPointF(23.25, 20.5);
  p.drawPolyline(bracket);
}

void ppzoom(QPainter& p) {
  magnifier(p, {10, 10}, 8, {21.5, 21.5});
}

void pporientation(QPainter& p) {
  page(p, {2, 1, 10, 14}, 4);
  textLines(p, 4, 9, {6, 8, 10});
  const QRectF landscape(9, 13, 14, 10);
  knockOut(p, pageShape(landscape));
  page(p, landscape, 4);
  textLines(p, 11, 19, {17, 19});
  // The turn from one to the other.
  QPainterPath turn;
  turn.moveTo(13.5, 3.75);
  turn.arcTo(QRectF(9, 3.75, 10, 10), 90, -75);
  p.setPen(QPen(kBlue, 1.75, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(turn);
  arrowHead(p, turn, 3.5, 6, kBlue);
}

// A full-height page with no text, for the page-layout icons.
const QRectF kFullPage(4, 1, 17, 22);
// The text area of the full page, clear of its folded corner.
const QRectF kTextArea(7, 7, 11, 11);

void ppgrid(QPainter& p) {
  page(p, kFullPage, 4);
  // Dashed margins: two units on, one off, on whole pixels.
  const QRectF in = kTextArea;
  for (double x = in.left(); x < in.right(); x += 3) {
    p.fillRect(QRectF(x, in.top(), 2, 1), kBlue);
    p.fillRect(QRectF(x, in.bottom() - 1, 2, 1), kBlue);
  }
  for (double y = in.top(); y < in.bottom(); y += 3) {
    p.fillRect(QRectF(in.left(), y, 1, 2), kBlue);
    p.fillRect(QRectF(in.right() - 1, y, 1, 2), kBlue);
  }
}

void bandPage(QPainter& p, bool top) {
  page(p, kFullPage, 4);
  const QRectF& in = kTextArea;
  p.fillRect(QRectF(in.left(), top ? in.top() : in.bottom() - 4, in.width(), 4), kBlue);
  textLines(p, in.left(), in.right(),
            top ? std::vector<double>{13, 15, 17} : std::vector<double>{7, 9, 11});
}

void ppheader(QPainter& p) { bandPage(p, true); }
void ppfooter(QPainter& p) { bandPage(p, false); }

void crossDisc(QPainter& p) {
  solid(p, discShape({12, 12}, 10.5), kRed);
  p.setPen(QPen(kWhite, 2.25, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.25, 8.25), QPointF(15.75, 15.75));
  p.drawLine(QPointF(15.75, 8.25), QPointF(8.25, 15.75));
}

void ppcancel(QPainter& p) { crossDisc(p); }

void ppwordwrap(QPainter& p) {
  p.fillRect(QRectF(2, 4, 20, 2), gInk);
  p.fillRect(QRectF(2, 10, 15, 2), gInk);
  p.fillRect(QRectF(2, 17, 7, 2), gInk);
  // The return arrow carrying the line's end to the next row.
  QPainterPath back;
  back.moveTo(17, 11);
  back.lineTo(18, 11);
  back.arcTo(QRectF(14.5, 11, 7, 7), 90, -180);
  back.lineTo(14, 18);
  p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(back);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF() << QPointF(10.5, 18) << QPointF(15, 14) << QPointF(15, 22));
}

void pphelp(QPainter& p) {
  solid(p, discShape({12, 12}, 10.5), kBlue);
  questionMark(p, kWhite);
}

// An arrow to a bar at the left edge: the first page.
QPainterPath toBarShape() {
  QPainterPath path = mirrored(arrowShape(3, 16, 12, 4, 12));
  path.addPath(roundedRect({3, 5, 3, 14}, 0.75));
  return path;
}

void pphome(QPainter& p) { solid(p, toBarShape(), kBlue); }
void ppend(QPainter& p) { solid(p, mirrored(toBarShape()), kBlue); }

// The product's mark: a printed page under a magnifier.
void mark(QPainter& p) {
  page(p, {2, 1, 15, 20}, 4);
  textLines(p, 5, 13, {6, 8, 10});
  textLines(p, 5, 9, {12});
  const QPointF c(15, 14);
  const double r = 6.5;
  knockOut(p, discShape(c, r), 1.0);
  QPainterPath handle;
  handle.moveTo(c + QPointF(r - 1, r - 1) * 0.7071);
  handle.lineTo(21.5, 21.5);
  knockOut(p, QPainterPathStroker(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap))
                  .createStroke(handle));
  magnifier(p, c, r, {21.5, 21.5});
  // The text seen enlarged through the glass.
  p.save();
  QPainterPath glass;
  glass.addEllipse(c, r - 2, r - 2);
  p.setClipPath(glass);
  p.fillRect(QRectF(9, 12, 12, 1.5), kBlue);
  p.fillRect(QRectF(9, 15, 8, 1.5), kLineGrey);
  p.restore();
}

void pplogo(QPainter& p) { mark(p); }

void logo(QPainter& p) {
  const QRectF tile(1, 1, 22, 22);
  solid(p, roundedRect(tile, kRadius), kBlue);
  // The mark in white on the tile.
  page(p, {4, 3, 12, 16}, 4);
  textLines(p, 6, 12, {7, 9, 11});
  const QPointF c(15, 14);
  const double r = 5.5;
  QPainterPath handle;
  handle.moveTo(c + QPointF(r, r) * 0.7071);
  handle.lineTo(20, 20);
  p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(handle);
  p.setPen(QPen(kWhite, 2));
  p.setBrush(QColor(0xBB, 0xDE, 0xFB));
  p.drawEllipse(c, r - 1, r - 1);
  p.save();
  QPainterPath glass;
  glass.addEllipse(c, r - 2, r - 2);
  p.setClipPath(glass);
  p.fillRect(QRectF(10, 12, 10, 1.5), kBlue);
  p.fillRect(QRectF(10, 15, 7, 1.5), kSlate);
  p.restore();
}

void ppmargins(QPainter& p) {
  page(p, kFullPage, 4);
  textLines(p, 9, 16, {9, 11, 13, 15});
  // Corner marks at the four corners of the text area.
  const QRectF in = kTextArea;
  const double arm = 3;
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner % 2;
    const bool bottom = corner / 2;
    const double x = right ? in.right() - 1 : in.left();
    const double y = bottom ? in.bottom() - 1 : in.top();
    p.drawRect(QRectF(right ? x - arm + 1 : x, y, arm, 1));
    p.drawRect(QRectF(x, bottom ? y - arm + 1 : y, 1, arm));
  }
}

// A serif capital A drawn from strokes, thin left and thick right.
void serifA(QPainter& p) {
  p.setPen(QPen(gInk, 1.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(3.5, 20), QPointF(8.75, 3));
  p.setPen(QPen(gInk, 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(8.5, 3), QPointF(14, 20));
  p.fillRect(QRectF(5.5, 14, 7, 1.5), gInk);
  p.fillRect(QRectF(1.5, 20, 5, 1.5), gInk);
  p.fillRect(QRectF(11, 20, 5, 1.5), gInk);
  p.fillRect(QRectF(6.5, 2.5, 3, 1.5), gInk);
}

void ppfont(QPainter& p) {
  serifA(p);
  // A pen at the A's right foot, its nib at `t`'s origin.
  QTransform t;
  t.translate(17.5, 21.5);
  t.rotate(20);
  const QPainterPath body = roundedRect({-2, -12.5, 4, 8.5}, 0.75);
  QPainterPath nib;
  nib.moveTo(-2, -4);
  nib.lineTo(0, 0);
  nib.lineTo(2, -4);
  nib.closeSubpath();
  knockOut(p, t.map(body.united(nib)));
  solid(p, t.map(body), kOrange);
  p.setPen(Qt::NoPen);
  p.setBrush(gInk);
  p.drawPath(t.map(nib));
}

void mquiet(QPainter& p) {
  printer(p);
  const QPointF c = kBadgeCentre;
  QPainterPath moon = discShape(c, 5.5).subtracted(discShape(c + QPointF(2.6, -2.2), 4.4));
  knockOut(p, discShape(c, 5.5));
  solid(p, moon, kBlue);
}

void mhelp(QPainter& p) {
  p.setPen(QPen(kBlue, 2));
  p.setBrush(lit(kWhite, {1, 1, 22, 22}));
  p.drawEllipse(QPointF(12, 12), 10, 10);
  questionMark(p, kBlue);
}

void mauto(QPainter& p) {
  page(p, {3, 1, 15, 20}, 4);
  textLines(p, 6, 13, {7, 10, 13});
  const QPointF c(17, 17);
  knockOut(p, discShape(c, 6.5));
  solid(p, discShape(c, 6.5), kGreen);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawPath(roundedPolygon({{15, 13.5}, {21, 17}, {15, 20.5}}, 0.5));
}

void mopen(QPainter& p) {
  const QColor back = kOrange.darker(120);
  p.setPen(outlinePen());
  p.setBrush(lit(back, {1, 3, 20, 18}));
  p.drawPath(roundedPolygon({{1.75, 4.75}, {8.5, 4.75}, {10.5, 6.75}, {19.25, 6.75},
                             {19.25, 20.25}, {1.75, 20.25}},
                            kRadius - kHalf));
  page(p, {5, 2, 13, 14}, 4);
  textLines(p, 7, 13, {7, 9});
  p.setPen(outlinePen());
  p.setBrush(lit(kOrange, {1, 10, 22, 11}));
  p.drawPath(roundedPolygon({{1.75, 20.25}, {5, 10.75}, {22.25, 10.75}, {19.25, 20.25}},
                            kRadius - kHalf));
}

void msample(QPainter& p) {
  page(p, {3, 1, 15, 20}, 4);
  textLines(p, 6, 13, {7, 9, 11, 13});
  const QPainterPath star = starShape({17.5, 17}, 6.5, 2.9);
  knockOut(p, star);
  solid(p, star, kOrange);
}

// ---- Rendering -------------------------------------------------------------

struct Icon {
  const char* name;
  void (*draw)(QPainter&);
  // False for an icon on a ground of its own, whose slate never changes.
  bool inked = true;
};

const Icon kIcons[] = {
    {"ppprint", ppprint},           {"ppsettings", ppsettings},
    {"ppright", ppright},           {"ppleft", ppleft},
    {"ppprintall", ppprintall},     {"ppprintpage", ppprintpage},
    {"ppprintrange", ppprintrange}, {"ppzoom", ppzoom},
    {"pporientation", pporientation}, {"ppgrid", ppgrid},
    {"ppheader", ppheader},         {"ppfooter", ppfooter},
    {"ppcancel", ppcancel},         {"ppwordwrap", ppwordwrap},
    {"pphelp", pphelp},             {"pphome", pphome},
    {"ppend", ppend},               {"pplogo", pplogo},
    {"ppmargins", ppmargins},       {"ppfont", ppfont},
    {"logo", logo, false},          {"mquiet", mquiet},
    {"mhelp", mhelp},               {"mauto", mauto},
    {"mopen", mopen},               {"msample", msample},
};

// The icons also drawn large, for window icons and the desktop entry.
const char* const kLogos[] = {"pplogo", "logo"};
const int kLogoSides[] = {48, 256};

// The sizes every icon is drawn at, for screens of 1, 1.5 and 2 device
// pixels a pixel, and the suffix of their files.
struct Scale {
  int side;
  const char* suffix;
};
const Scale kScales[] = {{24, ""}, {36, "@1.5x"}, {48, "@2x"}};

// The icon at `side` pixels in `ink`, premultiplied.
QImage drawn(const Icon& icon, int side, const QColor& ink = kSlate) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  gInk = icon.inked ? ink : kSlate;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / 24.0, side / 24.0);
  icon.draw(p);
  p.end();
  gInk = kSlate;
  return img;
}

QImage render(const Icon& icon, int side) {
  return drawn(icon, side).convertToFormat(QImage::Format_ARGB32);
}

// How much of each pixel is ink, 0 to 255: the white-ink drawing exceeds
// the black-ink one by that much in each colour channel. Icons without ink
// have none (a null image).
QImage inkMask(const Icon& icon, int side) {
  const QImage black = drawn(icon, side, Qt::black), white = drawn(icon, side, Qt::white);
  QImage mask(side, side, QImage::Format_Grayscale8);
  for (int y = 0; y < side; ++y) {
    const auto* b = reinterpret_cast<const QRgb*>(black.constScanLine(y));
    const auto* w = reinterpret_cast<const QRgb*>(white.constScanLine(y));
    uchar* m = mask.scanLine(y);
    for (int x = 0; x < side; ++x)
      m[x] = static_cast<uchar>(std::clamp(
          (qRed(w[x]) - qRed(b[x]) + qGreen(w[x]) - qGreen(b[x]) + qBlue(w[x]) - qBlue(b[x])) / 3,
          0, 255));
  }
  for (int y = 0; y < side; ++y) {
    const uchar* m = mask.constScanLine(y);
    if (std::any_of(m, m + side, [](uchar v) { return v != 0; })) {
      mask.setText(QStringLiteral("Ink"), kSlate.name());
      return mask;
    }
  }
  return {};
}

// The icon inked in `ink` as the program inks it: premultiplied, each
// pixel moved from the slate toward `ink` by its share of ink.
QImage inkedAnew(const Icon& icon, int side, const QColor& ink) {
  QImage img = drawn(icon, side);
  const QImage mask = inkMask(icon, side);
  if (mask.isNull()) return img;
  const int dr = ink.red() - kSlate.red(), dg = ink.green() - kSlate.green(),
            db = ink.blue() - kSlate.blue();
  for (int y = 0; y < side; ++y) {
    auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
    const uchar* m = mask.constScanLine(y);
    for (int x = 0; x < side; ++x) {
      const int a = qAlpha(px[x]);
      const auto moved = [&](int channel, int delta) {
        return std::clamp(channel + (m[x] * delta + 127) / 255, 0, a);
      };
      px[x] = qRgba(moved(qRed(px[x]), dr), moved(qGreen(px[x]), dg), moved(qBlue(px[x]), db), a);
    }
  }
  return img;
}

const Icon* find(const char* name) {
  for (const Icon& icon : kIcons)
    if (qstrcmp(icon.name, name) == 0) return &icon;
  return nullptr;
}

bool save(const QImage& img, const QString& path) {
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
  return false;
}

// All icons at each size on white, grey and a dark ground (in a light ink
// there), and at 4x on white and dark; then the large logos.
QImage contactSheet() {
  const int cellW = 450, cellH = 170, columns = 2;
  // A dark theme's window and the ink the program takes there: three
  // quarters of the way from the window's colour to its text's (#EEEEEC).
  const QColor grey(0x9E, 0x9E, 0x9E), dark(0x35, 0x35, 0x35), lightInk(0xC0, 0xC0, 0xBE);
  const int count = static_cast<int>(std::size(kIcons));
  const int rows = (count + columns - 1) / columns;
  const int logoH = 290;
  QImage sheet(cellW * columns, cellH * rows + logoH, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(kWhite);
  QPainter p(&sheet);
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  for (int i = 0; i < count; ++i) {
    const Icon& icon = kIcons[i];
    const int x = (i % columns) * cellW + 6, y = (i / columns) * cellH + 4;
    p.setPen(kSlate);
    p.drawText(QPoint(x, y + 12), QString::fromLatin1(icon.name));
    // Each size in a column, on white, grey and dark.
    int at = x;
    for (const Scale& scale : kScales) {
      const QImage light = drawn(icon, scale.side);
      const QImage inked = inkedAnew(icon, scale.side, lightInk);
      const int s = scale.side;
      p.fillRect(QRect(at, y + 18 + s, s, s), grey);
      p.fillRect(QRect(at, y + 18 + 2 * s, s, s), dark);
      p.drawImage(QPoint(at, y + 18), light);
      p.drawImage(QPoint(at, y + 18 + s), light);
      p.drawImage(QPoint(at, y + 18 + 2 * s), inked);
      at += s + 6;
    }
    const auto big = [&](const QImage& img) {
      return img.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    p.drawImage(QPoint(at + 6, y + 18), big(drawn(icon, 24)));
    p.fillRect(QRect(at + 108, y + 18, 96, 96), dark);
    p.drawImage(QPoint(at + 108, y + 18), big(inkedAnew(icon, 24, lightInk)));
  }
  int x = 6;
  const int y = cellH * rows + 10;
  for (const char* name : kLogos) {
    for (int side : kLogoSides) {
      const QImage img = render(*find(name), side);
      p.drawImage(QPoint(x, y), img);
      x += side + 12;
    }
  }
  p.end();
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QString sheetPath;
  QString dirPath;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--sheet") && i + 1 < args.size())
      sheetPath = args[++i];
    else if (dirPath.isEmpty())
      dirPath = args[i];
  }
  if (dirPath.isEmpty()) {
    std::fprintf(stderr, "usage: make_icons DIR [--sheet FILE]\n");
    return 2;
  }
  const QDir dir(dirPath);
  if (!QDir().mkpath(dirPath)) {
    std::fprintf(stderr, "make_icons: cannot make %s\n", qPrintable(dirPath));
    return 1;
  }
  bool ok = true;
  for (const Icon& icon : kIcons) {
    const QString name = QString::fromLatin1(icon.name);
    for (const Scale& scale : kScales) {
      const QString suffix = QString::fromLatin1(scale.suffix);
      ok &= save(render(icon, scale.side), dir.filePath(name + suffix + ".png"));
      const QImage mask = inkMask(icon, scale.side);
      if (!mask.isNull()) ok &= save(mask, dir.filePath(name + "-ink" + suffix + ".png"));
    }
  }
  for (const char* name : kLogos)
    for (int side : kLogoSides)
      ok &= save(render(*find(name), side),
                 dir.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name)).arg(side)));
  if (!sheetPath.isEmpty())
    ok &= QDir().mkpath(QFileInfo(sheetPath).absolutePath()) && save(contactSheet(), sheetPath);
  return ok ? 0 : 1;
}
