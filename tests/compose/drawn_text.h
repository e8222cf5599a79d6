// Texts drawn through the surface onto bitmaps, and where their ink lies,
// for tests of what the layout shows.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "compose/bitmap.h"
#include "compose/font.h"
#include "compose/surface.h"

namespace drawn_text {

// A face the drawing tests run in, named in the test's name without blanks.
struct Face {
  const char* name;
};
inline void PrintTo(const Face& f, std::ostream* os) { *os << f.name; }
inline std::string testNameOf(const testing::TestParamInfo<Face>& param) {
  std::string n = param.param.name;
  n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
  return n;
}
// The faces they run in.
inline auto drawnFaces() { return testing::Values(Face{"Times New Roman"}, Face{"Arial"}); }

constexpr int kWidth = 1400, kHeight = 200;
constexpr double kOriginX = 20, kOriginY = 20;

// `text` printed in black on white at the same origin on a bitmap of the
// same size every time, so that texts drawn apart line up.
inline QImage drawn(const std::string& text, const PPFont& font) {
  PPBitmap bitmap(kWidth, kHeight);
  PPSurface s;
  s.attachBitmap(&bitmap);
  s.clear(0xFFFFFF);
  s.setForeground(0x000000);
  s.setBackground(kPPNoColour);
  s.selectFont(&font);
  s.moveTo(kOriginX, kOriginY);
  s.print(text);
  s.detach();
  return bitmap.image().convertToFormat(QImage::Format_RGB32);
}

inline int darkness(QRgb p) { return 255 - qGray(p); }

// The smallest rectangle holding every pixel that is not white; null when
// nothing was drawn.
inline QRect inkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (darkness(image.pixel(x, y)) > 8) box |= QRect(x, y, 1, 1);
  return box;
}

struct Match {
  int x = -1;           // where the part's ink box starts in the whole
  double misfit = 1e9;  // difference over the part's own darkness; 0 is exact
};

// Where the ink of `part`, drawn on its own, shows best in `whole` within
// columns [from, to), at the same height.
inline Match find(const QImage& whole, const QImage& part, int from = 0,
                  int to = std::numeric_limits<int>::max()) {
  const QRect box = inkBox(part);
  Match best;
  if (box.isNull()) return best;
  long long own = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) own += darkness(part.pixel(x, y));
  to = std::min(to, whole.width()) - box.width();
  for (int at = std::max(0, from); at <= to; ++at) {
    long long diff = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const QRgb* w = reinterpret_cast<const QRgb*>(whole.constScanLine(y)) + at;
      const QRgb* p = reinterpret_cast<const QRgb*>(part.constScanLine(y)) + box.left();
      for (int i = 0; i < box.width(); ++i) diff += std::abs(darkness(w[i]) - darkness(p[i]));
    }
    const double misfit = static_cast<double>(diff) / static_cast<double>(own);
    if (misfit < best.misfit) best = {at, misfit};
  }
  return best;
}

}  // namespace drawn_text
