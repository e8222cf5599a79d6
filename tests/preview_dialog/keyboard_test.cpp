// The preview from the keyboard alone: every toolbar command reached by Tab
// and the arrow keys, and again through the page menu opened by the menu
// key; the menus show the keys of the 22 accelerators; the page view marks
// its focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/focus_mark.h"
#include "preview_dialog/preview_menus.h"
#include "window_keys.h"

namespace {

// The toolbar's commands in its order: the stops of its Tab order.
const int kToolbarCommands[] = {5000, 5001, 5016, 5002, 5003, 5017, 5004, 5005, 5006,
                                5007, 5008, 5011, 5012, 5009, 5010, 5018, 5019};

// The preview at its designed width, where every button shows, active,
// its commands noted.
struct KeyboardFixture : PreviewFixture {
  KeyboardFixture() : PreviewFixture(pagedDocument(4)) {
    ResizePreview(*this, 850, 500);
  }
};

// From the page view, Tab by Tab to the toolbar, then to its first button.
void toTheToolbar(PreviewFixture& f) {
  f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
  for (int tab = 0; tab < 3; ++tab) Press(Qt::Key_Tab);
  ASSERT_NE(FocusedToolbarButton(f), 0) << "the third Tab reaches the toolbar";
  Press(Qt::Key_Home);
}

// The menu item with `id` in `menu` or a submenu of it.
QAction* itemOf(QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      if (QAction* inner = itemOf(a->menu(), id)) return inner;
    } else if (!a->isSeparator() && a->property("ppMenuId").toInt() == id) {
      return a;
    }
  }
  return nullptr;
}

QAction* captioned(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

// Once a popup menu is up: the submenus of `path` opened in turn by the
// Right key, then the item `id` chosen by Enter. Records the popups seen.
void chooseWhenShown(QStringList path, int id, std::vector<QMenu*>* seen) {
  QTimer::singleShot(0, [path, id, seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    seen->push_back(menu);
    if (path.isEmpty()) {
      menu->setActiveAction(itemOf(menu, id));
      QTest::keyClick(menu, Qt::Key_Return);
      return;
    }
    menu->setActiveAction(captioned(menu, path.front()));
    QTest::keyClick(menu, Qt::Key_Right);
    chooseWhenShown(path.mid(1), id, seen);
  });
}

TEST(PreviewKeyboard, EveryToolbarCommandByTheToolbarKeys) {
  KeyboardFixture f;
  ActivatePreview(f);
  NotedCommands noted(f);
  for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
    for (std::size_t i = 0; i < std::size(kToolbarCommands); ++i) {
      const int id = kToolbarCommands[i];
      SCOPED_TRACE(std::to_string(id) + (press == Qt::Key_Space ? " by Space" : " by Enter"));
      toTheToolbar(f);
      EXPECT_EQ(FocusedToolbarButton(f), 5000);
      for (std::size_t step = 0; step < i; ++step) Press(Qt::Key_Right);
      ASSERT_EQ(FocusedToolbarButton(f), id) << "each button one Right further";
      noted.commands->clear();
      Press(press);
      ASSERT_EQ(noted.ids(), std::vector<int>{id});
      EXPECT_EQ(noted.commands->front().code, kPPClicked);
      EXPECT_EQ(FocusedToolbarButton(f), id);
      Press(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), f.widget(PPIdPageView)) << "Tab leaves the toolbar";
    }
  }
}

TEST(PreviewKeyboard, DownOnTheZoomButtonChoosesAZoomLevel) {
  KeyboardFixture f;
  NotedCommands noted(f);
  const QRect button = PPToolbarButtonRect(f.control(PPIdToolbar), PPIdZoom);
  for (int level = 1; level <= 9; ++level) {
    SCOPED_TRACE(level);
    ActivatePreview(f);
    toTheToolbar(f);
    while (FocusedToolbarButton(f) != PPIdZoom && FocusedToolbarButton(f) != PPIdCancel)
      Press(Qt::Key_Right);
    ASSERT_EQ(FocusedToolbarButton(f), PPIdZoom);
    QRect shownAt, screen;
    QTimer::singleShot(0, [level, &shownAt, &screen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      shownAt = menu->geometry();
      screen = menu->screen()->geometry();
      for (int down = 0; down < level; ++down) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    noted.commands->clear();
    Press(Qt::Key_Down);
    // Under the button, moved left only as far as the screen's edge needs.
    const QPoint under = PPClientToScreen(f.dialog(), button.bottomLeft());
    EXPECT_EQ(shownAt.top(), under.y());
    if (under.x() + shownAt.width() <= screen.right() + 1)
      EXPECT_EQ(shownAt.left(), under.x());
    else
      EXPECT_EQ(shownAt.right(), screen.right());
    QApplication::processEvents();
    EXPECT_EQ(noted.ids(), std::vector<int>{PPZoomId(level)});
  }
}

TEST(PreviewKeyboard, EveryToolbarCommandAndZoomLevelThroughThePageMenu) {
  KeyboardFixture f;
  NotedCommands noted(f);
  std::vector<std::pair<QStringList, int>> routes;
  for (int id : kToolbarCommands) routes.push_back({{"Commands"}, id});
  for (int level = 1; level <= 9; ++level)
    routes.push_back({{"Commands", "Zoom"}, PPZoomId(level)});
  for (const auto& [path, id] : routes) {
    SCOPED_TRACE(id);
    ActivatePreview(f);
    f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
    std::vector<QMenu*> seen;
    chooseWhenShown(path, id, &seen);
    noted.commands->clear();
    Press(Qt::Key_Menu);
    QApplication::processEvents();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(path.size()) + 1);
    EXPECT_EQ(seen.front(), f.run->ui.pageMenu->widget()) << "the menu key opens the page menu";
    EXPECT_EQ(noted.ids(), std::vector<int>{id});
  }
}

// The items of a menu and of its submenus.
void collectItems(QMenu* menu, std::vector<QAction*>& items) {
  for (QAction* a : menu->actions()) {
    if (a->menu())
      collectItems(a->menu(), items);
    else if (!a->isSeparator())
      items.push_back(a);
  }
}

TEST(PreviewKeyboard, TheMenusShowTheKeysOfTheTwentyTwoAccelerators) {
  PreviewFixture f(pagedDocument(2));
  std::vector<QAction*> items;
  collectItems(f.run->ui.pageMenu->widget(), items);  // the zoom menu among its submenus
  const std::vector<PPAccelerator>& table = PPPreviewAccelerators();
  ASSERT_EQ(table.size(), 22u);
  struct Shown {
    const char* keys;  // as the menus show them
    const char* item;  // the caption of the item showing them
  };
  const Shown shown[22] = {
      {"F1", "Version"},
      {"F9", "Test Printer Connection"},
      {"Ctrl+D", "Select Printer"},
      {"Ctrl+F", "Show Footer"},
      {"Ctrl+G", "Gray And Lighten Images"},
      {"Ctrl+H", "Show Header"},
      {"Ctrl+I", "Print Preview Properties"},
      {"Ctrl+K", "Show Previous Page"},
      {"Ctrl+L", "Toggle Line Numbers"},
      {"Ctrl+M", "Show Page Margins"},
      {"Ctrl+N", "Show Next Page"},
      {"Ctrl+P", "Print Current Page"},
      {"Ctrl+R", "Print Page Range"},
      {"Ctrl+S", "Settings Dialog"},
      {"Ctrl+W", "100%"},
      {"Ctrl+X", "Close Print Preview Dialog"},
      {"Ctrl+Z", "Cycle Through All Zoom Settings"},
      {"Ctrl+T", "Sample Text ..."},
      {"Ctrl+Home", "Display First Page"},
      {"Ctrl+End", "Display Last Page"},
      {"Ctrl+Left", "Prior Page"},
      {"Ctrl+Right", "Next Page"},
  };
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(shown[i].keys);
    std::vector<QAction*> showing;
    for (QAction* a : items)
      if (a->shortcut().toString() == QLatin1String(shown[i].keys)) showing.push_back(a);
    ASSERT_EQ(showing.size(), 1u) << "one item shows the keys";
    EXPECT_EQ(showing[0]->text().toStdString(), shown[i].item);
    EXPECT_EQ(showing[0]->property("ppMenuId").toInt(), table[i].command) << "its command's";
    EXPECT_TRUE(showing[0]->isShortcutVisibleInContextMenu());
  }
  int hinted = 0;
  for (QAction* a : items) hinted += !a->shortcut().isEmpty();
  EXPECT_EQ(hinted, 22) << "no item shows other keys";
}

// The colour of the page view's outermost pixel in the middle of its left
// edge, as the window shows it.
QColor leftEdge(QWidget* view) {
  const QImage shown = view->grab().toImage();
  return shown.pixelColor(0, shown.height() / 2);
}

TEST(PreviewKeyboard, ThePageViewMarksItsFocus) {
  PreviewFixture f(pagedDocument(2));
  ActivatePreview(f);
  QWidget* view = f.widget(PPIdPageView);
  const QColor highlight = view->palette().color(QPalette::Highlight);
  f.widget(PPIdFromField)->setFocus(Qt::TabFocusReason);
  const QColor without = leftEdge(view);
  EXPECT_NE(without, highlight);
  Press(Qt::Key_Tab, Qt::ShiftModifier);  // back from the From field to the page view
  ASSERT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(leftEdge(view), highlight);
  // The mark lies on the edge only, its width the same at every pixel ratio.
  const QImage shown = view->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  const int y = shown.height() / 2;
  EXPECT_EQ(shown.pixelColor(static_cast<int>(kPPFocusMarkWidth * ratio) - 1, y), highlight);
  EXPECT_NE(shown.pixelColor(static_cast<int>(kPPFocusMarkWidth * ratio), y), highlight);
  Press(Qt::Key_Tab);
  EXPECT_EQ(leftEdge(view), without) << "gone with the focus";
}

}  // namespace
