/*
 * Checks the dialog window itself: where its controls lie, which frame its style gives, how it
 * lives and ends, and which Qt events become PPDialogEvents. Most tests create a dialog, add
 * controls, open it with a logging callback, then send input and read the log. The callback's
 * return value matters too, since it decides whether a Close goes through. Ending a dialog happens
 * in two steps: the handles stop resolving at once, and the widgets are deleted later from the
 * event queue.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include "compose/canvas_view.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "test_support.h"

namespace {

// One row of the layout table: what to ask for, and a test for the widget class that should
// result.
struct Placement {
  PPControlKind kind;
  int id;
  const char* caption;
  QRect rect;
  int style;
  std::function<bool(QWidget*)> isRightWidget;
};

// Gives the table a plain function for each widget class. qobject_cast also accepts subclasses, so
// a control may be built from a class derived from T.
template <typename T>
bool is(QWidget* w) {
  return qobject_cast<T*>(w) != nullptr;
}

TEST(DialogWindow, ControlsLieWhereTheyWereAskedInClientPixels) {
  // The position is (40, 50), and 670 x 460 is the size of the client area, without the window
  // frame.
  ScopedDialog dialog(PPNewDialog(0, "Placement", 40, 50, 670, 460, PPStyleSystemMenu));
  const std::vector<Placement> table = {
      {PPControlKind::Frame, 5046, "Main Body", {10, 10, 315, 415}, 0, is<QGroupBox>},
      {PPControlKind::CheckBox, 5049, "Portrait", {20, 35, 90, 20}, 0, is<QCheckBox>},
      {PPControlKind::Label, 5050, "", {20, 55, 15, 15}, PPCtlBorder | PPCtlNotify, is<QLabel>},
      {PPControlKind::ImageButton, 5064, "dlgtest", {255, 80, 25, 25}, 0, is<QPushButton>},
      {PPControlKind::TextBox, 5026, "", {130, 125, 90, 20}, 0, is<QLineEdit>},
      {PPControlKind::TextBox, 501, "", {10, 110, 250, 250},
       PPCtlMultiLine | PPCtlBorder | PPCtlVScroll | PPCtlTabStop, is<QPlainTextEdit>},
      {PPControlKind::PushButton, 5100, "Save && Exit", {220, 435, 70, 20}, 0, is<QPushButton>},
      {PPControlKind::Graphic, 5021, "", {0, 60, 300, 100}, 0,
       [](QWidget* w) { return dynamic_cast<PPCanvasView*>(w) != nullptr; }},
  };
  // All controls are added before any is checked, so the second loop also shows that later
  // controls do not disturb earlier ones. A failed add stops the test here.
  for (const Placement& p : table) {
    PPHandle h = PPAddControl(p.kind, dialog, p.id, p.caption, p.rect.x(), p.rect.y(),
                              p.rect.width(), p.rect.height(), p.style);
    ASSERT_NE(h, 0) << p.id;
  }
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });

  EXPECT_EQ(PPDialogPosition(dialog), QPoint(40, 50));
  EXPECT_EQ(PPDialogClientSize(dialog), QSize(670, 460));
  EXPECT_EQ(dialog.widget()->size(), QSize(670, 460));
  for (const Placement& p : table) {
    SCOPED_TRACE(p.id);
    // The handle is looked up again by id instead of being kept from the first loop, so the lookup
    // is tested along with the geometry.
    const PPHandle h = PPControl(dialog, p.id);
    ASSERT_NE(h, 0);
    EXPECT_EQ(PPControlId(h), p.id);
    EXPECT_EQ(PPDialogOf(h), dialog.handle);
    EXPECT_EQ(PPControlGeometry(h), p.rect);
    QWidget* w = PPWidget(h);
    EXPECT_EQ(w->geometry(), p.rect);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(p.isRightWidget(w));
  }
  // An id that no control has gives handle 0.
  EXPECT_EQ(PPControl(dialog, 4999), 0);
}

TEST(DialogWindow, StyleGivesTheFrameItsBoxesAndSizing) {
  struct Case {
    int style;
    bool sizable, close, minimize, maximize;
  };
  const Case cases[] = {
      {kPPStyleOverlapped, true, true, true, true},
      {PPStyleSystemMenu, false, true, false, false},
      {PPStyleCaption | PPStyleSizingFrame, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ScopedDialog dialog(PPNewDialog(0, "Style", 0, 0, 300, 200, c.style));
    QWidget* w = dialog.widget();
    const Qt::WindowFlags f = w->windowFlags();
    // A window that cannot be sized has equal minimum and maximum sizes, so a difference between
    // them means the user can resize it.
    EXPECT_EQ(w->minimumSize() != w->maximumSize(), c.sizable);
    EXPECT_EQ(f.testFlag(Qt::WindowCloseButtonHint), c.close);
    EXPECT_EQ(f.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
    EXPECT_EQ(f.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
    // Setting the size from code has to work for the fixed frame as well, which means its equal
    // limits must move to 320 x 210 with it.
    PPSetDialogClientSize(dialog, 320, 210);
    EXPECT_EQ(w->size(), QSize(320, 210));
  }
}

TEST(DialogWindow, LifetimeRunsInitCommandCloseAndDestroyOnce) {
  EventLog log;
  PPHandle dialog = NewTestDialog();
  PPHandle button = PPAddControl(PPControlKind::PushButton, dialog, 7, "Go", 10, 10, 80, 24);
  PPHandle field = PPAddControl(PPControlKind::TextBox, dialog, 8, "kept", 10, 40, 80, 24);
  // QPointer turns null when the widget is deleted, so the test can tell a hidden window from a
  // deleted one.
  QPointer<QWidget> frame = PPWidget(dialog);

  bool visibleAtInit = true;
  std::string textAtDestroy;
  int keepOpen = 1;
  // The lambda holds references to the locals above, so changing keepOpen later changes the answer
  // to the next Close.
  log.answer = [&](PPHandle, const PPDialogEvent& e) {
    if (e.kind == PPEventKind::Init) visibleAtInit = frame->isVisible();
    // Reading the field here shows that the controls still exist and keep their text while Destroy
    // is being handled.
    if (e.kind == PPEventKind::Destroy) textAtDestroy = PPGetText(field);
    return e.kind == PPEventKind::Close ? keepOpen : 0;
  };
  PPOpenDialog(dialog, log.proc());
  // Stops before front() is called on an empty vector.
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.front().kind, PPEventKind::Init);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_TRUE(frame->isVisible());

  QTest::mouseClick(PPWidget(button), Qt::LeftButton);
  ASSERT_EQ(log.commands(), std::vector<int>{7});
  const PPDialogEvent command = log.of(PPEventKind::Command).front();
  EXPECT_EQ(command.code, kPPClicked);
  EXPECT_EQ(command.source, button);

  // A nonzero answer to Close keeps the dialog open; zero closes it.
  frame->close();
  // The refused close is counted, but it leaves the window visible and sends no Destroy.
  EXPECT_EQ(log.count(PPEventKind::Close), 1);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(log.count(PPEventKind::Destroy), 0);

  keepOpen = 0;
  frame->close();
  // The count is now two, one for the refused close and one for the accepted one, with a single
  // Destroy after the second.
  EXPECT_EQ(log.count(PPEventKind::Close), 2);
  EXPECT_EQ(log.count(PPEventKind::Destroy), 1);
  EXPECT_EQ(textAtDestroy, "kept");
  // The handles of the dialog and its controls resolve to null straight away, before the widgets
  // themselves are deleted.
  EXPECT_EQ(PPWidget(dialog), nullptr);
  EXPECT_EQ(PPWidget(field), nullptr);
  // Widgets given to deleteLater go when their DeferredDelete events are handled. Sending those
  // events here makes the deletion happen at a known point.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());

  // An ended dialog takes no more calls.
  const std::size_t seen = log.events.size();
  // Neither a second end nor a message posted to the dead handle may add an event, and the queue
  // is run so that a late delivery would be seen.
  PPEndDialog(dialog);
  PPPostMessage(dialog, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(log.events.size(), seen);
}

// The button's own mouse handling is still on the call stack while the callback ends the dialog.
// Deleting the button at that moment would leave that code running on a dead widget, so deletion
// has to wait.
TEST(DialogWindow, EndingFromItsOwnCommandDeletesItAfterTheCallbackReturns) {
  EventLog log;
  PPHandle dialog = NewTestDialog();
  PPHandle button = PPAddControl(PPControlKind::PushButton, dialog, 5019, "Cancel", 10, 10, 80, 24);
  QPointer<QWidget> frame = PPWidget(dialog);
  QPointer<QWidget> buttonWidget = PPWidget(button);
  log.answer = [](PPHandle d, const PPDialogEvent& e) {
    if (e.kind == PPEventKind::Command && e.id == 5019) PPEndDialog(d);
    return 0;
  };
  PPOpenDialog(dialog, log.proc());
  QTest::mouseClick(buttonWidget, Qt::LeftButton);
  EXPECT_EQ(log.count(PPEventKind::Destroy), 1);
  EXPECT_EQ(PPWidget(dialog), nullptr);
  // Reading through frame is possible because the window is so far just hidden; it is deleted by
  // the events sent next.
  EXPECT_FALSE(frame->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
  EXPECT_TRUE(buttonWidget.isNull());
}

TEST(DialogWindow, ModalRunReceivesPostedMessagesAndReturnsTheEndResult) {
  EventLog ownerLog;
  ScopedDialog owner(NewTestDialog());
  PPHandle printer = PPAddControl(PPControlKind::PushButton, owner, 5000, "Printer", 10, 10, 80, 24);
  PPOpenDialog(owner, ownerLog.proc());
  Activate(owner);
  // A click through the window system, as a user's.
  auto clickPrinter = [&] {
    QWidget* b = PPWidget(printer);
    QTest::mouseClick(owner.widget()->windowHandle(), Qt::LeftButton, {},
                      b->mapTo(owner.widget(), b->rect().center()));
  };
  // Shows that the click works before the modal run. Without this, the missing command later would
  // prove nothing.
  clickPrinter();
  ASSERT_EQ(ownerLog.commands(), std::vector<int>{5000});
  PPHandle child = PPNewDialog(owner, "Page Setup", 100, 150, 200, 100, PPStyleSystemMenu);

  EventLog log;
  bool wasModal = false;
  bool childIsTheModalWidget = false;
  log.answer = [&](PPHandle d, const PPDialogEvent& e) {
    // The message is posted before the modal loop is under way and has to be kept until the loop
    // delivers it as a User event with code 1524.
    if (e.kind == PPEventKind::Init) PPPostMessage(d, 1524);
    if (e.kind == PPEventKind::User) {
      wasModal = PPWidget(d)->isModal();
      childIsTheModalWidget = QApplication::activeModalWidget() == PPWidget(d);
      clickPrinter();  // the owner takes no input meanwhile
      // This is the one place that ends the child. If the posted message did not arrive,
      // PPShowModal below would not return by itself.
      PPEndDialog(d, 42);
    }
    return 0;
  };
  // Blocks until the dialog ends and hands back the result given to PPEndDialog, here 42.
  EXPECT_EQ(PPShowModal(child, log.proc()), 42);
  ASSERT_EQ(log.count(PPEventKind::User), 1);
  EXPECT_EQ(log.of(PPEventKind::User).front().code, 1524);
  EXPECT_TRUE(wasModal);
  EXPECT_TRUE(childIsTheModalWidget);
  // Still the single command from before the run, so the click made during it did not reach the
  // owner's button.
  EXPECT_EQ(ownerLog.commands(), std::vector<int>{5000});
  EXPECT_EQ(log.count(PPEventKind::Destroy), 1);
  EXPECT_EQ(PPWidget(child), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(DialogWindow, MouseEventsReachTheDialogOnlyOverItsOwnArea) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPHandle label = PPAddControl(PPControlKind::Label, dialog, 9, "label", 100, 100, 80, 20);
  PPOpenDialog(dialog, log.proc());
  QWidget* w = dialog.widget();

  // The press is on bare dialog area. The label click that follows is made without Ctrl and must
  // not add a second LButtonDown.
  QTest::mousePress(w, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 30));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 30));
  QTest::mouseClick(PPWidget(label), Qt::LeftButton, {}, QPoint(5, 5));
  auto presses = log.of(PPEventKind::LButtonDown);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].pos, QPoint(20, 30));
  // The key mask includes the button being pressed as well as the modifier held with it.
  EXPECT_EQ(presses[0].keys, PPKeyLButton | PPKeyControl);

  // A move has no button of its own, so the first button argument is NoButton; the second lists
  // those held down, which is where PPKeyLButton comes from.
  QMouseEvent overDialog(QEvent::MouseMove, QPointF(50, 60), w->mapToGlobal(QPointF(50, 60)),
                         Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(w, &overDialog);
  // A move the label ignores travels up to the dialog, still over the label.
  QMouseEvent overLabel(QEvent::MouseMove, QPointF(5, 5), PPWidget(label)->mapToGlobal(QPointF(5, 5)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(PPWidget(label), &overLabel);
  auto moves = log.of(PPEventKind::MouseMove);
  // The label sits at (100, 100), so its move would be at (105, 105) in the dialog. A single
  // logged move shows that it was dropped, although it travelled up.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].pos, QPoint(50, 60));
  EXPECT_EQ(moves[0].keys, PPKeyLButton | PPKeyShift);
}

TEST(DialogWindow, SizeFocusEscapeAndContextMenuBecomeEvents) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPHandle view = PPAddControl(PPControlKind::Graphic, dialog, 5021, "", 0, 60, 400, 240);
  PPOpenDialog(dialog, log.proc());
  Activate(dialog);
  // Activation may report focus more than once, so the test asks for at least one event.
  EXPECT_GE(log.count(PPEventKind::FocusIn), 1);

  log.clear();
  PPSetDialogClientSize(dialog, 500, 350);
  auto sizes = log.of(PPEventKind::Size);
  // Resizing may pass through several sizes; the last one has to be the size asked for.
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().width, 500);
  EXPECT_EQ(sizes.back().height, 350);

  // Escape asks for the cancel command and leaves the decision to the dialog.
  log.clear();
  PPSetFocus(view);
  QTest::keyClick(PPWidget(view), Qt::Key_Escape);
  EXPECT_EQ(log.commands(), std::vector<int>{kPPIdCancel});
  EXPECT_TRUE(dialog.widget()->isVisible());

  // A right click on the page view, which has no menu of its own, is the dialog's.
  QWidget* page = static_cast<QScrollArea*>(PPWidget(view))->widget();
  const QPoint at(30, 40);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, page->mapToGlobal(at));
  QApplication::sendEvent(page, &click);
  auto menus = log.of(PPEventKind::ContextMenu);
  ASSERT_EQ(menus.size(), 1u);
  // The event carries the position in screen coordinates, unlike the mouse presses, which use the
  // dialog's own.
  EXPECT_EQ(menus[0].pos, page->mapToGlobal(at));
  EXPECT_FALSE(menus[0].fromKeyboard);
}

TEST(DialogWindow, MaximizedAndMinimizedReportTheirStateAndTheRestoredPlacement) {
  ScopedDialog dialog(PPNewDialog(0, "State", 70, 80, 300, 200, kPPStyleOverlapped));
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
  QWidget* w = dialog.widget();
  EXPECT_EQ(PPDialogShowState(dialog), PPShowState::Normal);

  w->showMaximized();
  // The change of window state can arrive through the event queue, so it is run before the state
  // is read.
  QApplication::processEvents();
  ASSERT_TRUE(w->isMaximized());
  // The checks below tell the current size from the restored one, which they could do for no pair
  // of equal sizes.
  ASSERT_NE(w->size(), QSize(300, 200)) << "maximizing changed the window's size";
  EXPECT_EQ(PPDialogShowState(dialog), PPShowState::Maximized);
  // While maximized, the position still answers with the restored place, but the client size
  // follows what is on screen.
  EXPECT_EQ(PPDialogPosition(dialog), QPoint(70, 80));
  EXPECT_EQ(PPDialogClientSize(dialog), w->size()) << "the client area it shows";
  EXPECT_EQ(PPDialogRestoredPlacement(dialog), QRect(70, 80, 300, 200));

  w->showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(PPDialogShowState(dialog), PPShowState::Minimized);
  // The window went from maximized straight to minimized, and the placement must still be the
  // normal one, not the maximized one.
  EXPECT_EQ(PPDialogRestoredPlacement(dialog), QRect(70, 80, 300, 200));

  w->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(PPDialogShowState(dialog), PPShowState::Normal);
  EXPECT_EQ(PPDialogPosition(dialog), QPoint(70, 80));
  EXPECT_EQ(PPDialogClientSize(dialog), QSize(300, 200));
  EXPECT_EQ(PPDialogShowState(0), PPShowState::Normal) << "no dialog";
}

}  // namespace
