// An image's resolution: the toolkit keeps it in dots per metre.
#pragma once

#include <QImage>

inline int PPDotsPerMetre(double dotsPerInch) { return qRound(dotsPerInch / 0.0254); }

inline void PPSetImageResolution(QImage& image, double dpiX, double dpiY) {
  image.setDotsPerMeterX(PPDotsPerMetre(dpiX));
  image.setDotsPerMeterY(PPDotsPerMetre(dpiY));
}
