/*
 * Checks the page setup dialog as it appears once opened: its place over the preview, the
 * position, caption and font of its controls, the values it shows, its context menus and its Tab
 * order. Each test makes its own SetupFixture and calls openSetup, which also processes pending
 * events, before it looks up controls by their numeric ids. Settings a test wants to see in the
 * dialog go into the run's record before that call. The menu tests start a timer before they
 * right-click, so that something is waiting to deal with the popup when it opens.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "compose/surface.h"
#include "dialogs/menus.h"
#include "dialogs/text_controls.h"
#include "setup_fixture.h"

namespace {

TEST(SetupLayout, WindowOverThePreview) {
  SetupFixture f;
  f.openSetup();
  QWidget* w = PPWidget(f.setup.dialog);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(PPGetText(f.setup.dialog), "Page Setup");
  EXPECT_EQ(PPDialogClientSize(f.setup.dialog), QSize(670, 460));
  EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "no sizing border";
  // The offset (100, 150) is in the preview's client coordinates, so it is mapped to the screen
  // before the comparison.
  EXPECT_EQ(PPDialogPosition(f.setup.dialog), PPClientToScreen(f.dialog(), QPoint(100, 150)));
  EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_EQ(w->parentWidget(), PPWidget(f.dialog()));
}

TEST(SetupLayout, OverAPreviewAtTheScreensEdgeTheWindowStaysWhollyOnIt) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  // The preview is moved 400 left of and 300 above each corner, so it can itself lie outside the
  // screen. For the bottom left corner the usual offset of 100 would put the dialog about 300
  // pixels left of the desktop.
  for (const QPoint corner : {desktop.bottomRight(), desktop.topRight(), desktop.bottomLeft()}) {
    SetupFixture f;
    PPSetDialogClientSize(f.dialog(), 400, 300);
    PPMoveDialog(f.dialog(), corner.x() - 400, corner.y() - 300);
    QApplication::processEvents();
    f.openSetup();
    QWidget* w = PPWidget(f.setup.dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(PPDialogClientSize(f.setup.dialog), QSize(670, 460)) << "its designed size";
    // frameGeometry includes the title bar and borders, so these must fit on the desktop as well
    // as the client area.
    EXPECT_TRUE(desktop.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
  }
}

TEST(SetupLayout, SeventyTwoControlsInTheirRange) {
  SetupFixture f;
  f.openSetup();
  std::vector<int> missing;
  int count = 0;
  // The range holds 77 ids; with the five gaps listed below, 72 controls remain. Collecting the
  // gaps makes a failure name the id that appeared or vanished.
  for (int id = 5026; id <= 5102; ++id) {
    if (f.box(id))
      ++count;
    else
      missing.push_back(id);
  }
  EXPECT_EQ(count, 72);
  EXPECT_EQ(missing, (std::vector<int>{5058, 5065, 5081, 5093, 5095}));
}

TEST(SetupLayout, ControlsAtTheirPixels) {
  SetupFixture f;
  f.openSetup();
  struct Row { int id; const char* caption; QRect at; };
  // A null caption leaves the text unchecked, while an empty one requires the control to have no
  // text.
  const Row rows[] = {
      {5046, "Main Body", {10, 10, 315, 415}},
      {5049, "Portrait", {20, 35, 90, 20}},
      {5050, "", {20, 55, 15, 15}},
      {5061, "Margin Outlines", {130, 95, 100, 20}},
      {5064, "", {255, 80, 25, 25}},
      {5063, "Text File Extensions:", {20, 155, 120, 20}},
      {5030, nullptr, {105, 338, 40, 20}},
      {5031, nullptr, {70, 358, 40, 20}},
      {5032, nullptr, {140, 358, 40, 20}},
      {5033, nullptr, {105, 380, 40, 20}},
      {5072, "Bottom", {110, 398, 35, 17}},
      {5100, "Save && Exit", {220, 435, 70, 20}},
      {5101, "Apply", {300, 435, 70, 20}},
      {5102, "Cancel", {380, 435, 70, 20}},
      {5084, "Image Container Size (wxh):", {350, 150, 150, 20}},
      {5083, nullptr, {350, 115, 295, 20}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(PPControlGeometry(f.box(r.id)), r.at) << r.id;
    if (r.caption) {
      EXPECT_EQ(f.text(r.id), r.caption) << r.id;
    }
  }
  // The doubled ampersand shows as one and marks no access key.
  auto* save = qobject_cast<QAbstractButton*>(f.boxWidget(5100));
  ASSERT_TRUE(save);
  EXPECT_TRUE(QKeySequence::mnemonic(save->text()).isEmpty());
}

TEST(SetupLayout, FooterIsTheHeaderTwoHundredTenPixelsLower) {
  SetupFixture f;
  f.openSetup();
  const std::pair<int, int> pairs[] = {
      {5073, 5086}, {5078, 5091}, {5034, 5040}, {5077, 5090}, {5075, 5088}, {5079, 5092},
      {5074, 5087}, {5076, 5089}, {5080, 5094}, {5082, 5096}, {5083, 5097}, {5084, 5098},
      {5035, 5041}, {5036, 5042}, {5085, 5099}, {5037, 5043}, {5038, 5044}, {5039, 5045}};
  for (auto [header, footer] : pairs) {
    // The image box 5083 at y 115, for example, puts its footer twin 5097 at y 325, with the same
    // x and size.
    EXPECT_EQ(PPControlGeometry(f.box(footer)), PPControlGeometry(f.box(header)).translated(0, 210))
        << header << " " << footer;
    // Qt keeps one meta-object per Q_OBJECT class, so equal pointers mean both bands use the same
    // kind of control.
    EXPECT_EQ(f.boxWidget(footer)->metaObject(), f.boxWidget(header)->metaObject()) << footer;
  }
  EXPECT_EQ(f.text(5073), "Show Header");
  EXPECT_EQ(f.text(5086), "Show Footer");
  EXPECT_EQ(f.text(5096), "Footer Image...");
}

TEST(SetupLayout, SmallFontEverywhereBoldFrames) {
  SetupFixture f;
  f.openSetup();
  for (int id = 5026; id <= 5102; ++id) {
    QWidget* w = f.boxWidget(id);
    // Ids without a control are passed over here; the test of the id range accounts for them.
    if (!w) continue;
    const bool frame = id == 5046 || id == 5047 || id == 5048;
    EXPECT_EQ(w->font().family(), "Tahoma") << id;
    EXPECT_EQ(w->font().pointSize(), frame ? 10 : 8) << id;
    EXPECT_EQ(w->font().bold(), frame) << id;
  }
}

TEST(SetupLayout, OpensShowingTheRecord) {
  SetupFixture f;
  // This is a reference to the engine's own settings, so the values below must be set before
  // openSetup for the dialog to load them.
  PPSettings& s = f.record();
  s.PPMarginTop = 0.27f;
  s.PPHeaderContainerH = 3.0f;
  s.PPAutoClose = 1;
  s.PPWordWrap = 0;
  s.PPFooterBorder = 0;
  s.PPTextColor = 0x0000FF;  // red
  s.PPBGColor = 0x00FF00;    // green
  PPStoreText(s.PPFooterTitles[1], "mid <page>");
  f.openSetup();
  // Measures appear with one decimal: 0.27 is rounded to 0.3, and 3.0 keeps its zero.
  EXPECT_EQ(f.text(5030), "0.3");
  EXPECT_EQ(f.text(5031), "1.0");
  EXPECT_EQ(f.text(5036), "3.0");
  EXPECT_EQ(f.text(5044), "mid <page>");
  EXPECT_EQ(f.text(5026), ".Page");
  EXPECT_EQ(PPGetCheck(f.box(5059)), 1);
  EXPECT_EQ(PPGetCheck(f.box(5057)), 0);
  EXPECT_EQ(PPGetCheck(f.box(5092)), 0);
  EXPECT_EQ(PPGetCheck(f.box(5079)), 1);
  // The swatches show the colours inside their border.
  const QImage text = f.boxWidget(5050)->grab().toImage();
  const QImage bg = f.boxWidget(5052)->grab().toImage();
  // Swatch 5050 is 15 by 15 pixels, so (7, 7) is its centre, clear of the border.
  EXPECT_EQ(QColor(text.pixel(7, 7)), PPQColor(0x0000FF));
  EXPECT_EQ(QColor(bg.pixel(7, 7)), PPQColor(0x00FF00));
}

// Closes the popup menu that opens next, noting which it was.
struct MenuCatcher {
  QMenu* seen = nullptr;
  void arm() {
    // Clearing the last result keeps a menu caught earlier from passing for one that failed to
    // open this time.
    seen = nullptr;
    QTimer::singleShot(20, [this] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        seen = menu;
        menu->close();
      }
    });
  }
};

// Sends the context menu request straight to the widget. The wait of 60 ms outlasts the catcher's
// 20 ms timer, so the timer has fired by the time this returns even if the menu opens without
// blocking.
void rightClick(QWidget* w) {
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w, &request);
  QTest::qWait(60);
}

TEST(SetupLayout, EditMenuOnTheFieldsButNotOnTheBandImageBoxes) {
  SetupFixture f;
  f.openSetup();
  QMenu* editMenu = f.run->ui.editMenu->widget();
  MenuCatcher menu;
  for (int id : {5026, 5029, 5030, 5036, 5045}) {
    menu.arm();
    rightClick(f.boxWidget(id));
    // Menus are compared by pointer: the field must open the preview's shared edit menu itself,
    // not one with the same entries.
    EXPECT_EQ(menu.seen, editMenu) << id;
  }
  for (int id : {5083, 5097}) {
    menu.arm();
    rightClick(f.boxWidget(id));
    EXPECT_NE(menu.seen, nullptr) << id << ": the box's own menu";
    EXPECT_NE(menu.seen, editMenu) << id;
  }
}

TEST(SetupLayout, EditMenuCutActsOnThePageSetupField) {
  SetupFixture f;
  f.openSetup();
  QWidget* dialog = PPWidget(f.setup.dialog);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  PPSelectText(f.box(5037), 0, -1);
  const std::string before = f.text(5037);
  // With an empty field the checks at the end would pass without anything having been cut.
  ASSERT_FALSE(before.empty());
  // Picks Cut by its text and confirms it with Return, so the command travels through the menu as
  // a keyboard choice would. The timer must be started before the right-click in case the open
  // menu holds up that call.
  QTimer::singleShot(20, [] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions())
        if (a->text() == "Cut") menu->setActiveAction(a);
      QTest::keyClick(menu, Qt::Key_Return);
    }
  });
  rightClick(f.boxWidget(5037));
  EXPECT_EQ(f.text(5037), "");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), before);
}

TEST(SetupLayout, TabVisitsTheControlsInTableOrder) {
  SetupFixture f;
  f.openSetup();
  QWidget* dialog = PPWidget(f.setup.dialog);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  // The font buttons 5064, 5080 and 5094 are image buttons: no tab stops.
  const std::vector<int> expected = {
      // Main Body and the dialog buttons
      5049, 5054, 5057, 5059, 5060, 5061, 5056, 5055, 5062, 5026, 5027, 5066, 5028,
      5067, 5029, 5030, 5031, 5032, 5033, 5100, 5101, 5102,
      // Header
      5073, 5078, 5034, 5075, 5079, 5074, 5076, 5082, 5083, 5035, 5036, 5037, 5038, 5039,
      // Footer
      5086, 5091, 5040, 5088, 5092, 5087, 5089, 5096, 5097, 5041, 5042, 5043, 5044, 5045,
      // and round again
      5049};
  for (int fontButton : {5064, 5080, 5094})
    EXPECT_NE(PPWidget(f.box(fontButton))->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << fontButton;
  PPSetFocus(f.box(expected.front()));
  std::vector<int> visited = {PPControlId(PPFocusedControl())};
  // The list ends with its first id again, so its 51 entries take 50 Tab presses and the last one
  // proves that the order wraps round.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    // The key goes to whichever widget has the focus now, so one wrong step shifts the rest of the
    // visited list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(PPControlId(PPFocusedControl()));
  }
  EXPECT_EQ(visited, expected);
}

}  // namespace
