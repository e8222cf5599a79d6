// Ink on rendered pages in tests.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

inline QImage grayImage(const QString& file) {
  return QImage(file).convertToFormat(QImage::Format_Grayscale8);
}

// The area clipped to the image.
inline QRect within(const QImage& image, const QRect& area) { return area & image.rect(); }

// The column at which the area's darkness, added up column by column from
// its right (or left) edge, first reaches `columns` columns of full ink: an
// edge of the ink that antialiasing and gray levels hardly move. -1 when the
// area holds less.
inline int inkEdge(const QImage& gray, const QRect& area, double columns, bool fromRight) {
  const QRect r = within(gray, area);
  const double wanted = columns * 255.0 * r.height();
  double sum = 0;
  for (int i = 0; i < r.width(); ++i) {
    const int x = fromRight ? r.right() - i : r.left() + i;
    for (int y = r.top(); y <= r.bottom(); ++y) sum += 255 - gray.constScanLine(y)[x];
    if (sum >= wanted) return x;
  }
  return -1;
}
