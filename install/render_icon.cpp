// Renders the application icon's SVG as the PNG files of the hicolor theme:
//   render_icon ICON.svg DIR SIZE...
// writes DIR/SIZExSIZE/apps/folioscope.png for each SIZE.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

// Draws the SVG over the whole square, so a picture that is not square is stretched to fit. False
// when the folder can't be made or the PNG can't be saved.
bool render(QSvgRenderer& svg, const QString& folder, int side) {
  const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
  if (!QDir().mkpath(dir)) return false;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; unfilled, they would show wherever the SVG paints
  // nothing.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p, QRectF(0, 0, side, side));
  p.end();
  return image.save(dir + "/folioscope.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg DIR SIZE...\n");
    return 2;
  }
  // Must come before the application object, which picks its platform plugin as it is constructed;
  // no display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that starts with no number, so "abc" is refused below just as a size
    // of 0 is.
    const int side = std::atoi(argv[i]);
    if (side <= 0 || !render(svg, QString::fromLocal8Bit(argv[2]), side)) {
      std::fprintf(stderr, "render_icon: cannot write the %s px icon\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
