/*
 * Sends real key presses to a text field in an open dialog and checks who gets them: the dialog's
 * accelerator table or the field. A key found in the table shows up as a command in the event log
 * and leaves the field alone. Other keys show their usual effect on text and clipboard. The dialog
 * is opened with the log's procedure, then the table is attached and the window activated, before
 * keys are sent. The clipboard is shared by the whole process, so its content carries over between
 * steps.
 */
#include <QClipboard>
#include <QLineEdit>

#include "dialogs/accelerators.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "test_support.h"

namespace {

// An entry matches on key and exact modifiers together. Ctrl+X gives 5019, while Ctrl+Shift+X
// matches nothing and goes on to the field.
const std::vector<PPAccelerator> kTable = {
    {Qt::Key_F1, PPAccelNone, 5105},      {Qt::Key_X, PPAccelCtrl, 5019},
    {Qt::Key_Left, PPAccelCtrl, 5120},    {Qt::Key_Right, PPAccelCtrl, 5119},
    {Qt::Key_Home, PPAccelCtrl, 5117},    {Qt::Key_Z, PPAccelCtrl, 5007},
};

TEST(Accelerators, TableKeysBeatTheFocusedLineEditAndOtherKeysReachIt) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Empty where the key is not in the table and must reach the field.
    std::vector<int> commands;
    std::string textAfter;
    int cursorAfter;        // -1: not checked
    QString clipboardAfter;
  };
  // Before each key: text "hello world", the caret at 6 with "world" selected
  // backwards, clipboard "clip".
  const Case cases[] = {
      {"Ctrl+X closes instead of cutting", Qt::Key_X, Qt::ControlModifier, {5019}, "hello world", 6, "clip"},
      {"Ctrl+Left turns the page instead of moving", Qt::Key_Left, Qt::ControlModifier, {5120}, "hello world", 6, "clip"},
      {"Ctrl+Right too", Qt::Key_Right, Qt::ControlModifier, {5119}, "hello world", 6, "clip"},
      {"Ctrl+Home too", Qt::Key_Home, Qt::ControlModifier, {5117}, "hello world", 6, "clip"},
      {"Ctrl+Z instead of undo", Qt::Key_Z, Qt::ControlModifier, {5007}, "hello world", 6, "clip"},
      {"F1 without modifier", Qt::Key_F1, Qt::NoModifier, {5105}, "hello world", 6, "clip"},
      {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, {}, "hello world", -1, "world"},
      {"Ctrl+V pastes", Qt::Key_V, Qt::ControlModifier, {}, "hello clip", -1, "clip"},
      {"Ctrl+Shift+X is no entry", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, {}, "hello world", -1, "clip"},
      {"Shift+F1 is no entry", Qt::Key_F1, Qt::ShiftModifier, {}, "hello world", -1, "clip"},
      {"Ctrl+Alt+Left is no entry", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, {}, "hello world", -1, "clip"},
  };
  // Declared before the dialog, so that it is destroyed after it: the dialog's procedure writes
  // into this log.
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPHandle field = PPAddControl(PPControlKind::TextBox, dialog, 5023, "", 387, 5, 120, 25);
  PPOpenDialog(dialog, log.proc());
  PPAttachAccelerators(dialog, kTable);
  Activate(dialog);
  auto* edit = static_cast<QLineEdit*>(PPWidget(field));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->setText(QStringLiteral("hello world"));
    edit->setFocus();
    // Starting at 11 with length -5 puts the caret at 6, in the middle of the text. From there
    // Ctrl+Left, Ctrl+Right and Ctrl+Home would each move it if the field got the key, so a caret
    // still at 6 proves that it did not.
    edit->setSelection(11, -5);  // "world", caret at 6
    // Set anew for each case, because Ctrl+C leaves "world" behind and the paste after it expects
    // "clip".
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    log.clear();
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(log.commands(), c.commands);
    for (const auto& e : log.of(PPEventKind::Command)) EXPECT_EQ(e.code, kPPFromAccelerator);
    EXPECT_EQ(PPGetText(field), c.textAfter);
    if (c.cursorAfter >= 0) {
      EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
  }
}

TEST(Accelerators, ATableServesOnlyTheDialogItIsAttachedTo) {
  EventLog withTable, without;
  ScopedDialog preview(NewTestDialog());
  ScopedDialog other(NewTestDialog());
  PPAddControl(PPControlKind::TextBox, preview, 5023, "a", 10, 10, 80, 24);
  PPHandle field = PPAddControl(PPControlKind::TextBox, other, 5026, "cut me", 10, 10, 80, 24);
  PPOpenDialog(preview, withTable.proc());
  PPOpenDialog(other, without.proc());
  PPAttachAccelerators(preview, kTable);
  Activate(other);
  PPSetFocus(field);
  static_cast<QLineEdit*>(PPWidget(field))->selectAll();
  QTest::keyClick(PPWidget(field), Qt::Key_X, Qt::ControlModifier);
  // Both logs stay empty: the key neither reaches the other dialog's table nor becomes a command
  // of the focused dialog. The field performs its own cut instead, as the text and clipboard below
  // show.
  EXPECT_TRUE(withTable.commands().empty());
  EXPECT_TRUE(without.commands().empty());
  EXPECT_EQ(PPGetText(field), "");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cut me"));

  // Detached, the preview's field takes Ctrl+X for itself again.
  PPDetachAccelerators(preview);
  Activate(preview);
  QWidget* own = PPWidget(PPControl(preview, 5023));
  own->setFocus();
  QTest::keyClick(own, Qt::Key_X, Qt::ControlModifier);
  // This log was never cleared, so it also shows that no command came at an earlier step.
  EXPECT_TRUE(withTable.commands().empty());
}

}  // namespace
