// Driving the open preview as its user does: the window active, keys sent
// to whatever has the focus, the commands they send noted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/dialog_frame.h"
#include "dialogs/toolbar.h"
#include "preview_fixture.h"

// The preview with the commands it is sent noted instead of carried out;
// every other event reaches its handler. The notes outlive the dialog.
struct NotedCommands {
  std::shared_ptr<std::vector<PPDialogEvent>> commands =
      std::make_shared<std::vector<PPDialogEvent>>();

  explicit NotedCommands(PreviewFixture& f) {
    PPPreviewRun* run = f.run;
    PPFrame(f.dialog())->setProc([notes = commands, run](PPHandle, const PPDialogEvent& e) {
      if (e.kind != PPEventKind::Command) return PPPreviewDialogProc(*run, e);
      notes->push_back(e);
      return 0;
    });
  }
  std::vector<int> ids() const {
    std::vector<int> v;
    for (const PPDialogEvent& e : *commands) v.push_back(e.id);
    return v;
  }
};

// The preview's window made the active one, so that it has the focus. The
// offscreen platform leaves no window active once a popup menu has closed:
// the tests activate it again.
inline void ActivatePreview(PreviewFixture& f) {
  QWidget* w = PPWidget(f.dialog());
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The preview's client area resized, once the window system has done it.
inline void ResizePreview(PreviewFixture& f, int width, int height) {
  PPSetDialogClientSize(f.dialog(), width, height);
  EXPECT_TRUE(QTest::qWaitFor(
      [&f, width] { return PPDialogClientSize(f.dialog()).width() == width; }, 20000));
  QApplication::processEvents();
}

// A key for whatever has the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr) << "nothing has the focus";
  QTest::keyClick(focused, key, modifiers);
}

// The command id of the toolbar button with the focus, or 0.
inline int FocusedToolbarButton(const PreviewFixture& f) {
  const PPHandle toolbar = f.control(PPIdToolbar);
  QWidget* focused = QApplication::focusWidget();
  if (!focused || focused->parentWidget() != PPWidget(toolbar)) return 0;
  const QRect at(focused->mapTo(focused->window(), QPoint(0, 0)), focused->size());
  for (int i = 0; i < PPToolbarButtonCount(toolbar); ++i) {
    const int id = PPToolbarButtonId(toolbar, i);
    if (id && focused->isVisible() && PPToolbarButtonRect(toolbar, id) == at) return id;
  }
  return 0;
}

// The toolbar's overflow button: its one button without a caption.
inline QToolButton* OverflowButton(const PreviewFixture& f) {
  for (auto* b : f.widget(PPIdToolbar)->findChildren<QToolButton*>())
    if (b->toolButtonStyle() == Qt::ToolButtonIconOnly) return b;
  return nullptr;
}

// Once a popup menu other than `except` is up, `answer` gets it; should
// none come up within a long grace, the test fails and popups close.
inline void WhenMenuShown(std::function<void(QMenu*)> answer, QMenu* except = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(1);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(timer, &QTimer::timeout, [timer, since, answer, except] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && menu != except && menu->isVisible()) {
      timer->stop();
      timer->deleteLater();
      answer(menu);
      return;
    }
    if (since->elapsed() > 20000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no popup menu came up";
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
  });
  timer->start();
}

// Waits until no popup menu is up: a window system closes one some moments
// after the choice, and a click meanwhile would only close it.
inline void AwaitNoPopup() {
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 20000));
}

// Chooses the item of `menu` with the caption `caption` by the keys.
inline void ChooseItem(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) menu->setActiveAction(a);
  QTest::keyClick(menu, Qt::Key_Return);
}
