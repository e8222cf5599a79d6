#include "compose/font.h"

#include <QString>
#include <algorithm>
#include <cmath>

PPFont::PPFont(std::string_view face, double points, int32_t style) {
  if (!std::isfinite(points)) points = 10.0;
  points = std::clamp(points, kPPMinFontPoints, kPPMaxFontPoints);
  font_.setFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
  font_.setPointSizeF(points);
  font_.setBold(style & PPFontBold);
  font_.setItalic(style & PPFontItalic);
  font_.setUnderline(style & PPFontUnderline);
  font_.setStrikeOut(style & PPFontStrikeOut);
  // Kerning stays on, as a printer draws it; text is measured the same way.
}
