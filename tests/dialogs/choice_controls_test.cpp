// Lists, drop-down lists and number boxes: what they hold, what is chosen,
// and that only the user's choices are told to the dialog.
#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/choice_controls.h"
#include "dialogs/controls.h"
#include "test_support.h"

namespace {

// Gives the commands as pairs of control id and code, in the order they came. Comparing the whole
// list makes a surplus or repeated event fail as well as a missing one.
std::vector<std::pair<int, int>> commandsOf(const EventLog& log) {
  std::vector<std::pair<int, int>> seen;
  for (const PPDialogEvent& e : log.of(PPEventKind::Command)) seen.emplace_back(e.id, e.code);
  return seen;
}

TEST(ChoiceControls, ListRowsSelectionAndWhatIsTold) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  const PPHandle list = PPAddControl(PPControlKind::List, dialog, 10, "", 10, 10, 380, 150);
  PPListSetColumns(list, {"Name", "State", "Location"}, {120, 100});
  for (const char* name : {"Capture", "Office", "PDF File"}) PPListAddRow(list, {name, "Idle", ""});
  PPOpenDialog(dialog, log.proc());
  Activate(dialog);
  EXPECT_EQ(PPListRowCount(list), 3);
  EXPECT_EQ(PPListCell(list, 1, 0), "Office");
  EXPECT_EQ(PPListCell(list, 1, 1), "Idle");
  EXPECT_EQ(PPListCell(list, 5, 0), "") << "no such row";
  EXPECT_EQ(PPListSelection(list), -1);

  PPListSelect(list, 2);
  EXPECT_EQ(PPListSelection(list), 2);
  EXPECT_TRUE(commandsOf(log).empty()) << "the program's own choice is not told";

  auto* tree = qobject_cast<QTreeWidget*>(PPWidget(list));
  ASSERT_NE(tree, nullptr);
  // The rectangle is in the coordinates of the viewport, so the clicks below go to the viewport
  // and not to the tree itself.
  const QPoint office = tree->visualItemRect(tree->topLevelItem(1)).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, office);
  EXPECT_EQ(PPListSelection(list), 1);
  // Row 2 was chosen by the program, so clicking row 1 is a real change and is told once.
  EXPECT_EQ(commandsOf(log), (std::vector<std::pair<int, int>>{{10, kPPSelectionChanged}}));
  log.clear();
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, office);
  // The row is already chosen, so the double click brings no second selection event.
  EXPECT_EQ(commandsOf(log), (std::vector<std::pair<int, int>>{{10, kPPDoubleClicked}}));

  PPListClear(list);
  EXPECT_EQ(PPListRowCount(list), 0);
  // Clearing drops the choice along with the rows, leaving no index to a row that is gone.
  EXPECT_EQ(PPListSelection(list), -1);
}

TEST(ChoiceControls, DropDownListAndNumberBox) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  const PPHandle combo = PPAddControl(PPControlKind::ComboBox, dialog, 11, "", 10, 10, 150, 24);
  const PPHandle number = PPAddControl(PPControlKind::NumberBox, dialog, 12, "", 10, 50, 80, 24);
  for (const char* paper : {"A4", "Letter", "Legal"}) PPComboAdd(combo, paper);
  PPOpenDialog(dialog, log.proc());
  Activate(dialog);
  EXPECT_EQ(PPComboCount(combo), 3);
  EXPECT_EQ(PPComboItem(combo, 2), "Legal");
  PPComboSelect(combo, 1);
  EXPECT_EQ(PPComboSelection(combo), 1);
  PPComboSelect(combo, 7);
  EXPECT_EQ(PPComboSelection(combo), -1) << "past the end: nothing chosen";
  EXPECT_TRUE(commandsOf(log).empty());
  auto* box = qobject_cast<QComboBox*>(PPWidget(combo));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  // Nothing is chosen at this point (-1), so Down moves to the first entry, index 0. That is a
  // change, and one event follows.
  QTest::keyClick(box, Qt::Key_Down);  // the user picks the next entry
  EXPECT_EQ(commandsOf(log), (std::vector<std::pair<int, int>>{{11, kPPSelectionChanged}}));
  PPComboClear(combo);
  EXPECT_EQ(PPComboCount(combo), 0);

  PPNumberSetRange(number, 1, 99);
  struct Case { int set, got; };
  // Values outside 1 to 99 are moved to the nearer end instead of being refused: 0 becomes 1 and
  // 150 becomes 99.
  for (const Case c : {Case{3, 3}, Case{0, 1}, Case{150, 99}}) {
    PPNumberSetValue(number, c.set);
    EXPECT_EQ(PPNumberValue(number), c.got) << c.set;
  }
  // Tests the one bit, since a default style may hold others too.
  for (PPControlKind kind : {PPControlKind::List, PPControlKind::ComboBox, PPControlKind::NumberBox})
    EXPECT_TRUE(PPDefaultControlStyle(kind) & PPCtlTabStop);
}

}  // namespace
