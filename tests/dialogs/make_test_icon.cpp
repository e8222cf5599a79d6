// Writes the 24 x 24 test icon: a blue square with an orange centre.
#include <QImage>
#include <QPainter>

#include "test_icon_colours.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QImage image(24, 24, QImage::Format_ARGB32);
  image.fill(QColor(kTestIconEdge));
  QPainter p(&image);
  p.fillRect(6, 6, 12, 12, QColor(kTestIconCentre));
  p.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
