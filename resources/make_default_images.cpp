// Draws the program's default pictures into the folder it is given:
// archer.jpg (page background), chess.jpg (header), cowgirl.bmp (footer).
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

QPen roundPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills `area` with a linear ramp from `from` at (0, 0) to `to` at `end`.
void fillRamp(QPainter& p, const QRect& area, QPointF end, const QColor& from, const QColor& to) {
  // The ramp is placed in the painter's coordinates, not relative to `area`. Past `end` the last
  // colour continues: in the archer picture it is reached at y 820 and fills the rows down to
  // 1056.
  QLinearGradient ramp(QPointF(0, 0), end);
  ramp.setColorAt(0, from);
  ramp.setColorAt(1, to);
  p.fillRect(area, ramp);
}

void cloud(QPainter& p, QPointF at, double scale) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  const QPointF puffs[] = {{0, 0}, {38, -14}, {78, -4}, {112, 6}, {52, 12}};
  const double radii[] = {30, 36, 32, 24, 30};
  for (int i = 0; i < 5; ++i)
    p.drawEllipse(at + puffs[i] * scale, radii[i] * scale, radii[i] * 0.8 * scale);
}

// A pale archer drawing a bow on a hill under a soft sky, to lie behind text.
QImage archer() {
  // At the 96 pixels per inch set in save(), this is 8.5 by 11 inches, a Letter page. A new QImage
  // has undefined contents, so the ramp below must cover the whole picture before anything else is
  // drawn.
  QImage img(816, 1056, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  fillRamp(p, img.rect(), {0, 820}, QColor(0xDD, 0xEA, 0xF6), QColor(0xFA, 0xF5, 0xEA));

  // The gradient's radius equals that of the ellipse drawn with it, and its last stop is fully
  // transparent, so the glow fades out without a visible rim.
  QRadialGradient glow(QPointF(610, 250), 170);
  glow.setColorAt(0, QColor(255, 246, 214, 255));
  glow.setColorAt(0.4, QColor(255, 246, 214, 150));
  glow.setColorAt(1, QColor(255, 246, 214, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(610, 250), 170, 170);
  p.setBrush(QColor(0xFD, 0xF0, 0xCC));
  p.drawEllipse(QPointF(610, 250), 58, 58);

  cloud(p, {120, 180}, 1.0);
  cloud(p, {420, 120}, 0.7);
  cloud(p, {560, 420}, 0.85);

  // Far and near hills.
  QPainterPath farHill;
  // The curves give the ridge; the lines down to the bottom corners turn it into an area that can
  // be filled. The near hill is painted second and covers the foot of this one.
  farHill.moveTo(0, 760);
  farHill.cubicTo(180, 690, 330, 720, 470, 700);
  farHill.cubicTo(610, 680, 720, 640, 816, 670);
  farHill.lineTo(816, 1056);
  farHill.lineTo(0, 1056);
  p.setBrush(QColor(0xE4, 0xEE, 0xDF));
  p.drawPath(farHill);
  QPainterPath nearHill;
  nearHill.moveTo(0, 850);
  nearHill.cubicTo(200, 800, 420, 820, 560, 860);
  nearHill.cubicTo(670, 890, 760, 880, 816, 870);
  nearHill.lineTo(816, 1056);
  nearHill.lineTo(0, 1056);
  p.setBrush(QColor(0xD8, 0xE7, 0xD2));
  p.drawPath(nearHill);

  // Birds far off.
  p.setPen(roundPen(QColor(0xC2, 0xCC, 0xD8), 3));
  p.setBrush(Qt::NoBrush);
  // Each point is where the two wings of a bird meet; the strokes reach 14 to either side of it.
  for (QPointF b : {QPointF(250, 330), QPointF(290, 300), QPointF(330, 345)}) {
    QPainterPath wing;
    wing.moveTo(b + QPointF(-14, -4));
    wing.quadTo(b + QPointF(-6, -10), b);
    wing.quadTo(b + QPointF(6, -10), b + QPointF(14, -4));
    p.drawPath(wing);
  }

  const QColor figure(0xB4, 0xC0, 0xCE);
  const QColor wood(0xD2, 0xBF, 0xA6);
  const QColor bowString(0xC8, 0xC8, 0xC8);
  // Joints shared by the strokes below, in picture coordinates. Moving one moves the body parts
  // that use it, but the feet, the quiver and the bow's tips have numbers of their own. Later
  // shapes cover earlier ones, so the drawing order runs from back to front.
  const QPointF hip(300, 650), shoulder(312, 512), head(322, 462);
  const QPointF bowHand(470, 506), drawHand(352, 500), elbow(262, 494);

  // A quiver at the hip, with the feathered ends of three arrows.
  p.save();
  // The origin moves to the quiver before the turn, so the quiver rotates about its own origin. A
  // negative angle turns anticlockwise in Qt: the top leans left, by about 18.5 at 60 above the
  // origin.
  p.translate(262, 668);
  p.rotate(-18);
  p.setPen(Qt::NoPen);
  p.setBrush(wood.lighter(106));
  p.drawRoundedRect(QRectF(-14, -60, 28, 110), 10, 10);
  p.setBrush(QColor(0xE8, 0xCF, 0xCF));
  for (int i = 0; i < 3; ++i) {
    QPainterPath feather;
    // Gives -8, 0 and 8: three feathers side by side, their tips on the quiver's upper edge at
    // -60.
    const double x = -8 + 8 * i;
    feather.moveTo(x, -60);
    feather.lineTo(x - 5, -84);
    feather.lineTo(x + 5, -84);
    feather.closeSubpath();
    p.drawPath(feather);
  }
  // Brings back the unrotated coordinates, on which all the following shapes depend.
  p.restore();

  // Legs, body, head.
  p.setBrush(Qt::NoBrush);
  p.setPen(roundPen(figure, 26));
  p.drawLine(hip, QPointF(252, 836));
  p.drawLine(hip, QPointF(360, 836));
  p.setPen(roundPen(figure, 40));
  p.drawLine(hip, shoulder);
  p.setPen(Qt::NoPen);
  p.setBrush(figure);
  p.drawEllipse(head, 30, 32);
  // Feet.
  p.drawEllipse(QPointF(244, 840), 20, 9);
  p.drawEllipse(QPointF(370, 840), 20, 9);
  // A short tunic over the hips.
  QPainterPath tunic;
  // Widens from 52 at the waist to 80 at the hem, and covers the joint where legs and body meet.
  tunic.moveTo(hip + QPointF(-26, -40));
  tunic.lineTo(hip + QPointF(26, -40));
  tunic.lineTo(hip + QPointF(40, 26));
  tunic.lineTo(hip + QPointF(-40, 26));
  tunic.closeSubpath();
  p.drawPath(tunic);
  // A band of cloth round the head.
  p.setBrush(QColor(0xE3, 0xC6, 0xC6));
  p.drawRect(QRectF(head.x() - 30, head.y() - 14, 60, 9));

  // The bow: a curve bulging forward, held at its middle.
  p.setBrush(Qt::NoBrush);
  const QPointF tipTop(430, 370), tipBottom(430, 642);
  QPainterPath bow;
  bow.moveTo(tipTop);
  // The control points at x 498 are not reached: halfway, the curve passes through (481, 506). The
  // bow hand, centred at (470, 506) with radius 11, just touches that point.
  bow.cubicTo(QPointF(498, 420), QPointF(498, 592), tipBottom);
  p.setPen(roundPen(wood, 9));
  p.drawPath(bow);
  // The string drawn back to the archer's chin.
  p.setPen(roundPen(bowString, 2));
  // The string is two straight pieces meeting at the drawing hand, the same point from which the
  // arrow starts.
  p.drawLine(tipTop, drawHand);
  p.drawLine(drawHand, tipBottom);

  // Arms: the bow arm straight out, the drawing arm folded at the elbow.
  p.setPen(roundPen(figure, 18));
  // Drawn after bow and string, so the arms lie in front of them.
  p.drawLine(shoulder, bowHand);
  p.drawLine(shoulder, elbow);
  p.drawLine(elbow, drawHand);

  // The arrow, nocked on the string and resting on the bow hand.
  const QColor shaft(0xC9, 0xB2, 0x96);
  p.setPen(roundPen(shaft, 4));
  const QPointF nock = drawHand, point(560, 508);
  p.drawLine(nock, point);
  p.setPen(Qt::NoPen);
  p.setBrush(shaft.darker(108));
  QPainterPath headPath;
  headPath.moveTo(point + QPointF(22, 0));
  headPath.lineTo(point + QPointF(-2, -9));
  headPath.lineTo(point + QPointF(-2, 9));
  headPath.closeSubpath();
  p.drawPath(headPath);
  p.setBrush(QColor(0xE8, 0xCF, 0xCF));
  // The sign mirrors one shape to both sides of the shaft: its outer edge lies 11 above the nock,
  // then 11 below.
  for (int side : {-1, 1}) {
    QPainterPath fletch;
    fletch.moveTo(nock + QPointF(6, 0));
    fletch.lineTo(nock + QPointF(30, 0));
    fletch.lineTo(nock + QPointF(20, 11.0 * side));
    fletch.lineTo(nock + QPointF(0, 11.0 * side));
    fletch.closeSubpath();
    p.drawPath(fletch);
  }
  // The hands come last, to cover the arrow's nock and the places where the arms end.
  p.setBrush(figure);
  p.drawEllipse(bowHand, 11, 11);
  p.drawEllipse(drawHand, 10, 10);

  // Small flowers on the near hill.
  p.setPen(Qt::NoPen);
  for (QPointF f : {QPointF(110, 900), QPointF(470, 915), QPointF(640, 950), QPointF(200, 985),
                    QPointF(740, 1000), QPointF(560, 1010), QPointF(60, 1020)}) {
    p.setBrush(QColor(0xF6, 0xEE, 0xF0));
    // Five petals, 72 degrees apart, with centres 7 from the middle. Neighbouring centres are
    // about 8.2 apart and the radius is 5, so the petals overlap. They leave a gap of radius 2 in
    // the middle, which the yellow disc of radius 4 covers.
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * 3.14159265358979 / 5;
      p.drawEllipse(f + QPointF(7 * std::cos(a), 7 * std::sin(a)), 5, 5);
    }
    p.setBrush(QColor(0xF6, 0xE3, 0xA8));
    p.drawEllipse(f, 4, 4);
  }
  return img;
}

// The pieces are drawn around `c` in units of `s`, with the pen and brush the caller has set.
// simplified() merges the overlapping body and base into an outline without crossing edges, so the
// pen does not draw seams inside the piece.
void pawn(QPainter& p, QPointF c, double s) {
  QPainterPath path;
  path.addEllipse(c + QPointF(0, -12 * s), 7 * s, 7 * s);
  path.moveTo(c + QPointF(-6 * s, -5 * s));
  path.lineTo(c + QPointF(6 * s, -5 * s));
  path.lineTo(c + QPointF(10 * s, 12 * s));
  path.lineTo(c + QPointF(-10 * s, 12 * s));
  path.closeSubpath();
  path.addRoundedRect(QRectF(c.x() - 14 * s, c.y() + 11 * s, 28 * s, 7 * s), 3 * s, 3 * s);
  p.drawPath(path.simplified());
}

void rook(QPainter& p, QPointF c, double s) {
  QPainterPath path;
  path.moveTo(c + QPointF(-12 * s, -18 * s));
  // The battlements start at -12, -3 and 6; each is 6 wide, with notches 3 wide and 5 deep between
  // them.
  for (int i = 0; i < 3; ++i) {
    const double x = -12 + 9 * i;
    path.lineTo(c + QPointF(x * s, -18 * s));
    path.lineTo(c + QPointF((x + 6) * s, -18 * s));
    path.lineTo(c + QPointF((x + 6) * s, -13 * s));
    path.lineTo(c + QPointF((x + 9) * s, -13 * s));
  }
  path.lineTo(c + QPointF(12 * s, -18 * s));
  path.lineTo(c + QPointF(12 * s, -8 * s));
  path.lineTo(c + QPointF(8 * s, -6 * s));
  path.lineTo(c + QPointF(9 * s, 11 * s));
  path.lineTo(c + QPointF(-9 * s, 11 * s));
  path.lineTo(c + QPointF(-8 * s, -6 * s));
  path.lineTo(c + QPointF(-12 * s, -8 * s));
  path.closeSubpath();
  path.addRoundedRect(QRectF(c.x() - 14 * s, c.y() + 10 * s, 28 * s, 8 * s), 3 * s, 3 * s);
  p.drawPath(path.simplified());
}

void knight(QPainter& p, QPointF c, double s) {
  QPainterPath path;
  // Offsets from `c` at scale 1, going round from the lower left corner over the ears and muzzle
  // to the lower right. The loop visits the first point again, which adds no length.
  const QPointF pts[] = {{-10, 12}, {-8, 0},  {-4, -8}, {-6, -14}, {-2, -12}, {2, -19},
                         {6, -14}, {12, -6}, {14, 0},  {11, 3},   {4, -1},   {8, 12}};
  path.moveTo(c + pts[0] * s);
  for (const QPointF& q : pts) path.lineTo(c + q * s);
  path.closeSubpath();
  path.addRoundedRect(QRectF(c.x() - 14 * s, c.y() + 11 * s, 28 * s, 7 * s), 3 * s, 3 * s);
  p.drawPath(path.simplified());
}

void king(QPainter& p, QPointF c, double s) {
  QPainterPath path;
  path.addRect(QRectF(c.x() - 2 * s, c.y() - 24 * s, 4 * s, 12 * s));
  // Crosses the upright bar to form the cross on the crown.
  path.addRect(QRectF(c.x() - 6 * s, c.y() - 20 * s, 12 * s, 4 * s));
  path.moveTo(c + QPointF(-11 * s, -11 * s));
  path.lineTo(c + QPointF(11 * s, -11 * s));
  path.lineTo(c + QPointF(7 * s, 11 * s));
  path.lineTo(c + QPointF(-7 * s, 11 * s));
  path.closeSubpath();
  path.addRoundedRect(QRectF(c.x() - 14 * s, c.y() + 10 * s, 28 * s, 8 * s), 3 * s, 3 * s);
  p.drawPath(path.simplified());
}

// The corner of a chess board in its wooden frame, with a few pieces.
QImage chess() {
  QImage img(300, 150, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  fillRamp(p, img.rect(), {300, 150}, QColor(0x7A, 0x4E, 0x2D), QColor(0x5C, 0x38, 0x1E));

  // The board's lower left corner: the frame runs along the left and bottom.
  const double square = 46, left = 16, bottom = 134;
  const QColor light(0xF1, 0xDE, 0xBA), dark(0xAE, 0x7B, 0x52);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 7; ++col) {
      const QRectF r(left + col * square, bottom - (row + 1) * square, square, square);
      // An even sum is dark, so the lower left square is dark, as on a real board.
      p.fillRect(r, (row + col) % 2 == 0 ? dark : light);
    }
  p.setPen(QPen(QColor(0x3E, 0x25, 0x12), 2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(left, 0), QPointF(left, bottom));
  p.drawLine(QPointF(left, bottom), QPointF(300, bottom));

  // The middle of a square, lowered by 1: column 1, row 1 gives (85, 66).
  auto centre = [&](int col, int row) {
    return QPointF(left + (col + 0.5) * square, bottom - (row + 0.5) * square + 1);
  };
  // Outlines contrast with their fill, dark round white pieces and light round black ones, so the
  // shapes stand out from the squares.
  const QPen onWhite(QColor(0x4A, 0x3A, 0x2C), 1.6), onBlack(QColor(0xE9, 0xDD, 0xC8), 1.2);
  const QColor white(0xFB, 0xF8, 0xF0), black(0x2C, 0x27, 0x24);
  const double s = 1.05;

  // The piece functions set no colours themselves, so pen and brush are chosen before each group.
  p.setPen(onWhite);
  p.setBrush(white);
  rook(p, centre(0, 0), s);
  king(p, centre(4, 0), s);
  pawn(p, centre(1, 1), s);
  pawn(p, centre(3, 2), s);
  p.setPen(onBlack);
  p.setBrush(black);
  knight(p, centre(2, 2), s);
  pawn(p, centre(5, 2), s);
  rook(p, centre(6, 1), s);
  return img;
}

// A cowgirl in a wide hat swinging a lasso, against a warm evening sky.
QImage cowgirl() {
  QImage img(240, 120, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  fillRamp(p, img.rect(), {0, 120}, QColor(0xFD, 0xEB, 0xC8), QColor(0xF6, 0xC4, 0x90));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xF4, 0xD8));
  p.drawEllipse(QPointF(196, 40), 16, 16);

  // Ground and a cactus.
  QPainterPath ground;
  ground.moveTo(0, 104);
  ground.cubicTo(60, 98, 150, 108, 240, 100);
  ground.lineTo(240, 120);
  ground.lineTo(0, 120);
  p.setBrush(QColor(0xD9, 0x9A, 0x63));
  p.drawPath(ground);
  const QColor cactus(0x6E, 0x8F, 0x55);
  // Without a brush the curved arms are only stroked; a brush would also fill the area inside each
  // bend.
  p.setBrush(Qt::NoBrush);
  p.setPen(roundPen(cactus, 8));
  p.drawLine(QPointF(200, 104), QPointF(200, 66));
  p.setPen(roundPen(cactus, 6));
  QPainterPath arms;
  arms.moveTo(200, 88);
  arms.quadTo(188, 88, 188, 74);
  arms.moveTo(200, 82);
  arms.quadTo(212, 82, 212, 70);
  p.drawPath(arms);

  const QColor skin(0xE9, 0xB8, 0x94), shirt(0xB5, 0x48, 0x3A), denim(0x4E, 0x66, 0x8E);
  const QColor hat(0x8B, 0x5A, 0x2B), boots(0x5A, 0x36, 0x1E), rope(0xC9, 0xA4, 0x5C);
  const QPointF hip(92, 76), shoulder(92, 50), head(92, 38);

  // Legs and boots.
  p.setPen(roundPen(denim, 7));
  p.drawLine(hip, QPointF(84, 100));
  p.drawLine(hip, QPointF(102, 100));
  p.setPen(Qt::NoPen);
  p.setBrush(boots);
  p.drawRoundedRect(QRectF(77, 95, 11, 9), 2, 2);
  p.drawRoundedRect(QRectF(98, 95, 11, 9), 2, 2);
  // Body with a belt.
  p.setBrush(shirt);
  p.drawRoundedRect(QRectF(84, 48, 17, 28), 5, 5);
  p.setBrush(boots);
  p.drawRect(QRectF(84, 71, 17, 3));
  // Lower arm on the hip.
  p.setPen(roundPen(shirt, 5));
  // The arms start 7 to either side of the shoulder point, at x 85 and 99, just inside the shirt,
  // which spans 84 to 101.
  p.drawLine(shoulder + QPointF(-7, 2), QPointF(78, 64));
  p.drawLine(QPointF(78, 64), QPointF(85, 72));
  // Raised arm swinging the lasso.
  const QPointF hand(116, 22);
  p.drawLine(shoulder + QPointF(7, 2), QPointF(110, 40));
  p.drawLine(QPointF(110, 40), hand);
  p.setPen(Qt::NoPen);
  // Serves the hand and, in the next shape, the face.
  p.setBrush(skin);
  p.drawEllipse(hand, 3, 3);
  // Head, braid and hat.
  p.drawEllipse(head, 8, 9);
  p.setBrush(QColor(0xA8, 0x6B, 0x2E));
  // Four discs running down and slightly outwards, from (85, 41) to (82, 53.6). The steps of about
  // 4.3 are shorter than the discs' width of 5.2, so they join into one braid.
  for (int i = 0; i < 4; ++i) p.drawEllipse(head + QPointF(-7 - i, 3 + 4.2 * i), 2.6, 2.6);
  p.setBrush(hat);
  // The brim overlaps the top of the head, so it has to be drawn after the face.
  p.drawEllipse(QPointF(92, 31), 17, 4);
  QPainterPath crown;
  crown.moveTo(83, 31);
  crown.cubicTo(83, 18, 88, 20, 92, 22);
  crown.cubicTo(96, 20, 101, 18, 101, 31);
  crown.closeSubpath();
  p.drawPath(crown);
  // The lasso: a loop above the hand and the rope hanging down to the belt.
  p.setBrush(Qt::NoBrush);
  p.setPen(roundPen(rope, 2.2));
  p.drawEllipse(QPointF(146, 16), 28, 8);
  QPainterPath line;
  // Both pieces of rope start at the hand: one runs to the loop's left end, the other falls to the
  // belt.
  line.moveTo(hand);
  line.quadTo(QPointF(126, 20), QPointF(122, 18));
  line.moveTo(hand);
  line.cubicTo(QPointF(120, 46), QPointF(112, 66), QPointF(100, 72));
  p.drawPath(line);
  return img;
}

bool save(QImage img, const QString& path, const char* format) {
  // The image is taken by value, so setting the resolution leaves the caller's picture unchanged.
  // The density affects the printed size, not the pixels.
  img.setDotsPerMeterX(3780);  // 96 pixels per inch
  img.setDotsPerMeterY(3780);
  // Formats beginning with J are written at quality 90; -1 leaves the choice to the image writer.
  if (img.save(path, format, format[0] == 'J' ? 90 : -1)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // image writers are plugins
  // Exit codes: 2 for wrong usage, 1 when a picture could not be written, 0 when all three were.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_default_images FOLDER\n");
    return 2;
  }
  // The folder must already exist, as saving an image does not create it.
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
  bool ok = save(archer(), folder + "archer.jpg", "JPEG");
  // save() stands to the left of &&, so this picture is written even if the one before failed,
  // while `ok` still remembers the failure.
  ok = save(chess(), folder + "chess.jpg", "JPEG") && ok;
  // Qt's BMP writer stores 24 bits per pixel.
  ok = save(cowgirl(), folder + "cowgirl.bmp", "BMP") && ok;
  return ok ? 0 : 1;
}
