/*
 * Checks popup menus: their check marks, their enabled state, and how a choice travels from the
 * popup to the owner dialog. Items are addressed by id through PPPopupMenu, while the tests look
 * at the QMenu beneath to see what the user would see. Tracking a menu blocks until it closes,
 * returns the chosen id and posts the same id to the owner as a command, which arrives once the
 * event loop runs.
 */
#include <QMenu>
#include <QTimer>

#include "dialogs/menus.h"
#include "test_support.h"

namespace {

// The zoom menu: nine levels, 5107 to 5115, here with a separator too.
PPMenuSlot ZoomMenu() {
  // Ids follow the order of the captions, so "Page" is 5107, "25%" is 5110, "100%" is 5113 and
  // "400%" is 5115.
  auto menu = std::make_unique<PPPopupMenu>();
  const char* captions[] = {"Page", "Dual Page", "Width", "25%", "50%", "75%", "100%", "200%", "400%"};
  int id = 5107;
  for (const char* c : captions) menu->addItem(c, id++);
  // The caption "-" makes a separator, which still counts as an item and brings the total to ten.
  menu->addItem("-", 5116);
  return menu;
}

// Finds an item by its exact caption and gives null when there is none.
QAction* ActionOf(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  return nullptr;
}

TEST(Menus, CheckMarksFollowOnlySetChecked) {
  PPMenuSlot menu = ZoomMenu();
  EXPECT_EQ(menu->count(), 10);
  EXPECT_TRUE(menu->widget()->actions().back()->isSeparator());
  for (int id = 5107; id <= 5115; ++id) EXPECT_FALSE(menu->isChecked(id));
  menu->setChecked(5113, true);
  EXPECT_TRUE(menu->isChecked(5113));
  EXPECT_TRUE(ActionOf(menu->widget(), "100%")->isChecked());
  // Marking one item does not clear the others, so a caller who wants a single mark clears the
  // whole range first.
  for (int id = 5107; id <= 5115; ++id) menu->setChecked(id, false);
  menu->setChecked(5108, true);
  EXPECT_FALSE(menu->isChecked(5113));
  EXPECT_TRUE(menu->isChecked(5108));
  menu->setEnabled(5109, false);
  EXPECT_FALSE(menu->isEnabled(5109));
}

// The ids of the items that show a check box, marked or not.
std::vector<int> CheckBoxItems(const PPPopupMenu& menu) {
  std::vector<int> ids;
  // Qt draws a check box for a checkable action, so an unmarked item must not be checkable at all.
  // The id is read from the property the menu stores on each action.
  for (QAction* a : menu.widget()->actions())
    if (a->isCheckable()) ids.push_back(a->property("ppMenuId").toInt());
  return ids;
}

TEST(Menus, OnlyTheMarkedItemShowsACheckBox) {
  PPMenuSlot menu = ZoomMenu();
  menu->addItem("Marked from the start", 5120, true, true);
  EXPECT_EQ(CheckBoxItems(*menu), std::vector<int>{5120}) << "unmarked items show no empty box";
  // Taking the mark away has to remove the box as well, so the list moves from 5120 to 5113 and
  // then becomes empty.
  menu->setChecked(5120, false);
  menu->setChecked(5113, true);
  EXPECT_EQ(CheckBoxItems(*menu), std::vector<int>{5113});
  EXPECT_TRUE(ActionOf(menu->widget(), "100%")->isChecked());
  menu->setChecked(5113, false);
  EXPECT_TRUE(CheckBoxItems(*menu).empty());
}

TEST(Menus, TrackShowsAtThePointAndPostsTheChoiceToTheOwner) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPOpenDialog(dialog, log.proc());
  PPMenuSlot menu = ZoomMenu();
  menu->setChecked(5113, true);

  QPoint shownAt;
  // Queued before track is called, because track does not return while the menu is open; the timer
  // fires inside its event loop.
  QTimer::singleShot(0, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a popup there is nothing to click, and shownAt keeps its default, so the position
    // check below fails.
    if (!popup) return;
    shownAt = popup->pos();
    QAction* quarter = ActionOf(popup, "25%");
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(quarter).center());
  });
  const QPoint at(120, 90);
  // Gives the id of "25%", the fourth caption: 5107 + 3 = 5110.
  EXPECT_EQ(menu->track(dialog, at), 5110);
  EXPECT_EQ(shownAt, at);
  // Choosing an item leaves the check marks as they were.
  EXPECT_TRUE(menu->isChecked(5113));
  EXPECT_FALSE(menu->isChecked(5110));
  EXPECT_EQ(CheckBoxItems(*menu), std::vector<int>{5113});

  EXPECT_TRUE(log.commands().empty());  // posted, not sent
  QCoreApplication::processEvents();
  ASSERT_EQ(log.commands(), std::vector<int>{5110});
  EXPECT_EQ(log.of(PPEventKind::Command).front().code, kPPClicked);

  // Dismissed, it gives 0 and sends nothing.
  log.clear();
  // Closing the popup from inside its loop stands for a user who dismisses the menu without
  // choosing.
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  EXPECT_EQ(menu->track(dialog, at), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.commands().empty());
}

}  // namespace
