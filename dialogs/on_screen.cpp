/*
 * Fits a stored window rectangle into a screen's usable area and finds the screen to use. The size
 * is settled before the position, because the room left to move depends on the final size. Sums
 * are made in 64 bits, as stored values near the limits of int would overflow, and are narrowed
 * once clamped.
 */
#include "dialogs/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace {

using Wide = int64_t;

// `value` within [low, high], `low` winning where the two cross.
Wide within(Wide value, Wide low, Wide high) { return std::max(low, std::min(value, high)); }

int narrow(Wide value) { return static_cast<int>(value); }

}  // namespace

QRect PPOnScreenPlacement(int x, int y, int width, int height, QSize least,
                          const QRect& available, const QMargins& frame) {
  if (available.isEmpty()) return QRect(available.topLeft(), least.expandedTo(QSize(1, 1)));
  const Wide frameW = Wide{std::max(frame.left(), 0)} + std::max(frame.right(), 0);
  const Wide frameH = Wide{std::max(frame.top(), 0)} + std::max(frame.bottom(), 0);
  const Wide mostW = std::max<Wide>(1, available.width() - frameW);
  const Wide mostH = std::max<Wide>(1, available.height() - frameH);
  // In an area 800 wide with a frame of 4 on each side, mostW is 792: a width of 1000 becomes 792,
  // and a least width of 900 is itself cut to 792.
  const Wide w = within(width, within(least.width(), 1, mostW), mostW);
  const Wide h = within(height, within(least.height(), 1, mostH), mostH);
  const Wide left = available.left();
  const Wide top = available.top();
  // With left 0, width 800 and an outer width of 408, x may reach 392, so 700 becomes 392. If the
  // frame is wider than the area, left wins.
  const Wide atX = within(x, left, left + available.width() - (w + frameW));
  const Wide atY = within(y, top, top + available.height() - (h + frameH));
  return QRect(narrow(atX), narrow(atY), narrow(w), narrow(h));
}

QRect PPAvailableDesktopFor(int x, int y, int width, int height) {
  // The frame as far as the toolkit's coordinates reach.
  constexpr Wide kReach = QWIDGETSIZE_MAX;
  const Wide left = within(x, -kReach, kReach);
  const Wide top = within(y, -kReach, kReach);
  // The size is cut so that the far edge stays within kReach; from left = kReach a width of 1
  // remains.
  const QRect frame(narrow(left), narrow(top), narrow(within(width, 1, kReach - left + 1)),
                    narrow(within(height, 1, kReach - top + 1)));
  if (QScreen* screen = QGuiApplication::screenAt(frame.center()))
    return screen->availableGeometry();
  QScreen* most = nullptr;
  // Starting at 0 with a strict comparison, a screen that does not touch the frame is not picked,
  // and the first of equal overlaps wins.
  Wide mostArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const Wide area = Wide{common.width()} * common.height();
    if (area > mostArea) {
      most = screen;
      mostArea = area;
    }
  }
  if (!most) most = QGuiApplication::primaryScreen();
  return most ? most->availableGeometry() : QRect();
}
