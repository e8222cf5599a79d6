// Keeping a stored placement on the desktop: the arithmetic over an
// available area, and the screen it is taken from.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <limits>
#include <ostream>

#include "dialogs/on_screen.h"

// Rectangles in failure messages.
void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

struct Case {
  const char* name;
  QRect available;
  QMargins frame;
  QSize least;
  int x, y, w, h;
  QRect kept;  // the frame's top left and the client size
};

TEST(OnScreen, PlacementsAreKeptWhollyWithinTheAvailableArea) {
  const QRect full(0, 0, 1920, 1080);
  const QRect panel(0, 30, 1920, 1050);  // a panel along the top edge
  const QRect small(0, 0, 800, 600);
  const QRect second(1920, 0, 1280, 1024);  // a screen to the right
  const QMargins none;
  const QMargins border(2, 2, 2, 2);
  const QMargins caption(4, 28, 4, 4);
  const QSize least = kPPLeastDialogSize;
  const Case cases[] = {
      // Sensible placements stay exactly as they are.
      {"defaults", full, none, least, 0, 100, 850, 500, {0, 100, 850, 500}},
      {"defaults with a frame", full, caption, least, 0, 100, 850, 500, {0, 100, 850, 500}},
      {"just fitting", small, border, least, 0, 0, 796, 596, {0, 0, 796, 596}},
      {"on the second screen", second, caption, least, 2000, 50, 700, 450, {2000, 50, 700, 450}},
      {"the least size", full, none, least, 10, 10, 400, 300, {10, 10, 400, 300}},
      {"a designed size", full, none, QSize(670, 460), 102, 252, 670, 460, {102, 252, 670, 460}},
      // Sizes below the least grow to it.
      {"zero", full, none, least, 0, 100, 0, 0, {0, 100, 400, 300}},
      {"one by one at -1", full, none, least, -1, -1, 1, 1, {0, 0, 400, 300}},
      {"negative", full, none, least, 50, 60, -500, -500, {50, 60, 400, 300}},
      {"smallest int", full, none, least, 50, 60, kMinInt, kMinInt, {50, 60, 400, 300}},
      {"narrow only", full, none, least, 50, 60, 100, 500, {50, 60, 400, 500}},
      // Sizes beyond the area shrink to it, the frame included.
      {"huge", full, none, least, 0, 0, 2000000000, 2000000000, {0, 0, 1920, 1080}},
      {"largest int", full, border, least, 0, 0, kMaxInt, kMaxInt, {0, 0, 1916, 1076}},
      {"larger than the screen", small, border, least, 0, 100, 850, 500, {0, 96, 796, 500}},
      {"taller than the panel leaves", panel, caption, least, 0, 30, 800, 1200,
       {0, 30, 800, 1018}},
      // A frame partly off an edge moves the least distance back.
      {"off the left", full, none, least, -100, 100, 500, 400, {0, 100, 500, 400}},
      {"off the top", full, none, least, 100, -100, 500, 400, {100, 0, 500, 400}},
      {"under the panel", panel, none, least, 100, 0, 500, 400, {100, 30, 500, 400}},
      {"off the right", full, caption, least, 1700, 100, 500, 400, {1412, 100, 500, 400}},
      {"off the bottom", full, caption, least, 100, 900, 500, 400, {100, 648, 500, 400}},
      {"off the right of the second", second, none, least, 3000, 10, 500, 400,
       {2700, 10, 500, 400}},
      {"far off the left", full, none, least, -100000, 100, 850, 500, {0, 100, 850, 500}},
      {"far away", full, none, least, kMaxInt, kMinInt, 850, 500, {1070, 0, 850, 500}},
      {"far away and huge", full, caption, least, kMinInt, kMaxInt, kMaxInt, kMaxInt,
       {0, 0, 1912, 1048}},
      // The area wins where the least size does not fit.
      {"least beyond the area", QRect(0, 0, 300, 200), none, least, 0, 0, 0, 0,
       {0, 0, 300, 200}},
      {"frame beyond the area", QRect(5, 5, 6, 6), caption, least, 0, 0, 100, 100,
       {5, 5, 1, 1}},
      {"no area", QRect(), none, least, 40, 50, 100, 100, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect kept = PPOnScreenPlacement(c.x, c.y, c.w, c.h, c.least, c.available, c.frame);
    EXPECT_EQ(kept, c.kept);
    if (c.available.width() < c.frame.left() + c.frame.right() + 1) continue;
    if (c.available.isEmpty()) continue;
    const QRect frame = kept.adjusted(0, 0, c.frame.left() + c.frame.right(),
                                      c.frame.top() + c.frame.bottom());
    EXPECT_TRUE(c.available.contains(frame)) << "the whole frame is on the screen";
  }
}

TEST(OnScreen, TheAreaIsThatOfTheScreenTheFrameWouldBeOn) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  const QRect available = primary->availableGeometry();
  ASSERT_FALSE(available.isEmpty());
  EXPECT_EQ(PPAvailableDesktopFor(available.x() + 10, available.y() + 10, 300, 200), available);
  EXPECT_EQ(PPAvailableDesktopFor(-50, -50, 400, 300), available) << "partly on it";
  for (int far : {kMinInt, -100000, 100000, kMaxInt})
    EXPECT_EQ(PPAvailableDesktopFor(far, far, kMaxInt, kMaxInt), available)
        << far << ": on no screen, the primary one";
}

}  // namespace
