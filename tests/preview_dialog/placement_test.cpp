// Where the preview opens from the record's placement, and the placement
// the record gets back: on the screen and large enough to use, whatever
// the record held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <string>

#include "dialogs/on_screen.h"
#include "preview_fixture.h"

namespace {

// The ends of the range of the record's 32-bit fields. With both the position and the size at
// kMaxInt, their sum no longer fits in 32 bits, so these rows also try the arithmetic behind the
// clamping.
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// The fixture's run ended; a new one over `settings`.
void reopen(PreviewFixture& f, const PPSettings& settings) {
  // The dialog ends before the run is discarded, because f.dialog() reads the handle out of that
  // run. start() then puts a new run in f.run, so no pointer or reference taken from the old one
  // may be used after this call.
  PPEndDialog(f.dialog());
  PPDiscardPreviewRun();
  f.settings = settings;
  f.start(pagedDocument(3));
}

// Cancels the run's dialog; gives the record the run hands back.
PPSettings closeAndHandBack(PreviewFixture& f) {
  f.command(PPIdCancel);
  EXPECT_FALSE(f.open());
  // A copy receives what the run hands back, so f.settings still holds what the run was started
  // with and a test can compare the two.
  PPSettings back = f.settings;
  std::string text;
  PPFinishPreviewRun(back, text);
  return back;
}

// Without a primary screen this is an empty rectangle, on which no placement could be judged.
QRect availableDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The frame of a client placement stored in a record, with `frame` around it.
QRect frameOf(int32_t x, int32_t y, int32_t w, int32_t h, const QMargins& frame) {
  // The record pairs the frame's top left corner with the client's size, so only the right and
  // bottom edges move out. For example, 600x400 at (30, 40) with margins of 4, 30, 4 and 4 gives a
  // frame of 608x434, still at (30, 40).
  return QRect(x, y, w, h).adjusted(0, 0, frame.left() + frame.right(),
                                    frame.top() + frame.bottom());
}

QMargins marginsOf(const QWidget& w) {
  // QRect's right() and bottom() lie one pixel inside the true edge. Both rectangles share that
  // offset, so it cancels out in the differences.
  const QRect outer = w.frameGeometry();
  const QRect inner = w.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// The least client size where the screen holds it.
QSize leastOn(const QRect& desktop, const QMargins& frame) {
  // boundedTo() takes the smaller value for width and height separately, so a screen too small for
  // the least size lowers the expectation instead of failing the test.
  return kPPLeastDialogSize.boundedTo(
      desktop.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

struct Record {
  const char* name;
  int32_t x, y, w, h;
};

TEST(PreviewPlacement, HostileRecordsOpenOnScreenAndComeBackClamped) {
  const QRect desktop = availableDesktop();
  ASSERT_FALSE(desktop.isEmpty());
  const Record records[] = {
      {"zero by zero", 0, 100, 0, 0},
      {"width zero", 0, 100, 0, 500},
      {"one by one at -1", -1, -1, 1, 1},
      {"negative size", 50, 60, -500, -500},
      {"far off the left", -100000, 100, 850, 500},
      {"huge height", 0, 100, 850, 2000000000},
      {"past the bottom right", 5000, 5000, 600, 400},
      {"far away and huge", kMaxInt, kMinInt, kMaxInt, kMaxInt},
      {"far away and negative", kMinInt, kMaxInt, kMinInt, kMinInt},
  };
  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    // The fixture has already opened a dialog with the default settings; the row's placement takes
    // effect only through reopen().
    PreviewFixture f;
    PPSettings s = f.settings;
    s.PPDialogX = r.x;
    s.PPDialogY = r.y;
    s.PPDialogW = r.w;
    s.PPDialogH = r.h;
    reopen(f, s);
    QWidget* w = PPWidget(f.dialog());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Measured while the window exists, since the same margins are needed after closing to rebuild
    // the frame from the record.
    const QMargins frame = marginsOf(*w);
    EXPECT_TRUE(desktop.contains(w->frameGeometry()))
        << "frame " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    const QSize client = PPDialogClientSize(f.dialog());
    const QSize least = leastOn(desktop, frame);
    EXPECT_GE(client.width(), least.width());
    EXPECT_GE(client.height(), least.height());
    EXPECT_EQ(f.run->draw.clientW, client.width()) << "the page view fills the window";
    const QPoint at = PPDialogPosition(f.dialog());

    const PPSettings back = closeAndHandBack(f);
    EXPECT_EQ(QRect(back.PPDialogX, back.PPDialogY, back.PPDialogW, back.PPDialogH),
              QRect(at, client))
        << "the record holds where the window was";
    EXPECT_TRUE(desktop.contains(
        frameOf(back.PPDialogX, back.PPDialogY, back.PPDialogW, back.PPDialogH, frame)));
  }
}

TEST(PreviewPlacement, AWindowLeftOffScreenIsStoredBackOnIt) {
  const QRect desktop = availableDesktop();
  ASSERT_FALSE(desktop.isEmpty());
  struct Moved {
    const char* name;
    int x, y, w, h;
  };
  for (const Moved& m : {Moved{"off the left", -3000, 20, 500, 350},
                         Moved{"off the bottom right", 20000, 30000, 500, 350},
                         Moved{"small", 10, 10, 120, 80}}) {
    SCOPED_TRACE(m.name);
    PreviewFixture f;
    PPSetDialogClientSize(f.dialog(), m.w, m.h);
    PPMoveDialog(f.dialog(), m.x, m.y);
    // Lets the pending move and resize events be handled before the margins are read and the
    // dialog closes.
    QApplication::processEvents();
    const QMargins frame = marginsOf(*PPWidget(f.dialog()));
    const PPSettings back = closeAndHandBack(f);
    const QSize least = leastOn(desktop, frame);
    EXPECT_GE(back.PPDialogW, least.width());
    EXPECT_GE(back.PPDialogH, least.height());
    EXPECT_TRUE(desktop.contains(
        frameOf(back.PPDialogX, back.PPDialogY, back.PPDialogW, back.PPDialogH, frame)))
        << back.PPDialogX << "," << back.PPDialogY << " " << back.PPDialogW << "x"
        << back.PPDialogH;
  }
}

TEST(PreviewPlacement, ASensibleRecordOpensExactlyWhereItSays) {
  const QRect desktop = availableDesktop();
  PreviewFixture f;
  PPSettings s = f.settings;
  // Counted from the available area and not from (0, 0), so a panel at the left or top edge of the
  // screen does not make the wanted place an impossible one.
  s.PPDialogX = desktop.x() + 30;
  s.PPDialogY = desktop.y() + 40;
  s.PPDialogW = 600;
  s.PPDialogH = 400;
  reopen(f, s);
  EXPECT_EQ(PPDialogPosition(f.dialog()), QPoint(s.PPDialogX, s.PPDialogY));
  EXPECT_EQ(PPDialogClientSize(f.dialog()), QSize(600, 400));
  // Opening and closing without a move must return the same numbers; a mix-up of frame and client
  // coordinates would shift the window a little on each round.
  const PPSettings back = closeAndHandBack(f);
  EXPECT_EQ(back.PPDialogX, s.PPDialogX);
  EXPECT_EQ(back.PPDialogY, s.PPDialogY);
  EXPECT_EQ(back.PPDialogW, 600);
  EXPECT_EQ(back.PPDialogH, 400);
}

}  // namespace
