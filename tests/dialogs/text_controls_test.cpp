/*
 * Sends synthetic mouse and key events to text boxes and checks who gets the context menu request,
 * what the edit actions do to the text and the clipboard, and how selection bounds are read. Each
 * test adds its controls, opens the dialog and then activates it, in that order, because focus can
 * only be relied on in an active window. The edit actions take no control handle: they find their
 * target through the focus, so the tests set it first. The clipboard is shared by the whole
 * application and is filled anew before a result depends on it.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/text_controls.h"
#include "test_support.h"

namespace {

// One call of the replacement menu handler, kept in arrival order; `at` is in global coordinates.
struct MenuRequest {
  PPHandle control;
  QPoint at;
  bool fromKeyboard;
};

TEST(TextControls, ReplacedContextMenuTakesRightClicksAndKeyboardRequests) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPHandle from = PPAddControl(PPControlKind::TextBox, dialog, 5023, "12", 387, 5, 25, 25);
  PPHandle notes = PPAddControl(PPControlKind::TextBox, dialog, 501, "", 10, 110, 250, 150,
                                PPCtlMultiLine | PPCtlBorder | PPCtlVScroll | PPCtlTabStop);
  std::vector<MenuRequest> requests;
  auto handler = [&](PPHandle c, QPoint at, bool keyboard) { requests.push_back({c, at, keyboard}); };
  // Both boxes share one handler, so only its control argument tells their requests apart.
  PPSetContextMenuHandler(from, handler);
  PPSetContextMenuHandler(notes, handler);
  PPOpenDialog(dialog, log.proc());
  Activate(dialog);

  QWidget* field = PPWidget(from);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 6), field->mapToGlobal(QPoint(5, 6)));
  QApplication::sendEvent(field, &click);
  // A multi-line box gets mouse requests on its viewport.
  QWidget* viewport = static_cast<QPlainTextEdit*>(PPWidget(notes))->viewport();
  QContextMenuEvent inNotes(QContextMenuEvent::Mouse, QPoint(9, 9), viewport->mapToGlobal(QPoint(9, 9)));
  QApplication::sendEvent(viewport, &inNotes);
  // Shift+F10 with the focus in the field asks from the keyboard.
  PPSetFocus(from);
  QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);

  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].control, from);
  EXPECT_EQ(requests[0].at, field->mapToGlobal(QPoint(5, 6)));
  EXPECT_FALSE(requests[0].fromKeyboard);
  EXPECT_EQ(requests[1].control, notes);
  EXPECT_EQ(requests[1].at, viewport->mapToGlobal(QPoint(9, 9)));
  EXPECT_EQ(requests[2].control, from);
  EXPECT_TRUE(requests[2].fromKeyboard);
  // A keyboard request has no pointer position, so the test asks only that the point lies inside
  // the field.
  EXPECT_TRUE(field->rect().contains(field->mapFromGlobal(requests[2].at)));
  EXPECT_EQ(log.count(PPEventKind::ContextMenu), 0);

  // Without the handler the field shows the toolkit's own edit menu, and
  // the dialog still sees nothing.
  PPSetContextMenuHandler(from, nullptr);
  QApplication::sendEvent(field, &click);
  QWidget* popup = QApplication::activePopupWidget();
  EXPECT_NE(qobject_cast<QMenu*>(popup), nullptr);
  // A popup left open would go on taking the input meant for later tests.
  if (popup) popup->close();
  EXPECT_EQ(requests.size(), 3u);
  EXPECT_EQ(log.count(PPEventKind::ContextMenu), 0);
}

TEST(TextControls, EditRequestsActOnTheFocusedField) {
  // What one action leaves behind when "hello" is selected in "hello world" and the clipboard
  // holds "before".
  struct Case {
    PPEditAction action;
    bool multiLine;
    std::string textAfter;
    QString clipboardAfter;
  };
  const Case cases[] = {
      {PPEditAction::Cut, false, " world", "hello"},
      {PPEditAction::Copy, false, "hello world", "hello"},
      {PPEditAction::Paste, false, "before world", "before"},
      {PPEditAction::Clear, false, " world", "before"},
      {PPEditAction::Cut, true, " world", "hello"},
      {PPEditAction::Clear, true, " world", "before"},
  };
  for (const Case& c : cases) {
    // Gives each row its own number: even for a single-line box, odd for a multi-line one.
    SCOPED_TRACE(static_cast<int>(c.action) * 2 + c.multiLine);
    ScopedDialog dialog(NewTestDialog());
    PPHandle field = PPAddControl(PPControlKind::TextBox, dialog, 5024, "hello world", 10, 10, 200,
                                  c.multiLine ? 80 : 24, c.multiLine ? PPCtlMultiLine : 0);
    PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
    Activate(dialog);
    PPSetFocus(field);
    // Filled again for each row, so that an untouched clipboard reads "before" and not the "hello"
    // of an earlier Cut.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Selects the five characters 0 to 4. Cut therefore leaves " world" with its blank, and Paste
    // puts "before" in their place, giving "before world".
    PPSelectText(field, 0, 5);
    EXPECT_TRUE(PPEditFocused(c.action));
    EXPECT_EQ(PPGetText(field), c.textAfter);
    EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
  }
}

TEST(TextControls, SelectionCanBeClearedAndEditRequestsNeedATextControl) {
  ScopedDialog dialog(NewTestDialog());
  PPHandle field = PPAddControl(PPControlKind::TextBox, dialog, 5023, "12345", 10, 10, 80, 24);
  PPHandle button = PPAddControl(PPControlKind::PushButton, dialog, 5100, "OK", 10, 40, 80, 24);
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
  Activate(dialog);
  auto* edit = static_cast<QLineEdit*>(PPWidget(field));
  // An end of -1 reaches to the end of the text, so a start of 1 in "12345" selects "2345"; a
  // start of -1 drops the selection.
  PPSelectText(field, 1, -1);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("2345"));
  PPSelectText(field, -1, 0);
  EXPECT_FALSE(edit->hasSelectedText());

  PPSetFocus(button);
  // With text ready to paste, the refusal must come from the focus being on a button, not from an
  // empty clipboard.
  QApplication::clipboard()->setText(QStringLiteral("x"));
  EXPECT_FALSE(PPEditFocused(PPEditAction::Paste));
  EXPECT_EQ(PPGetText(field), "12345");
}

}  // namespace
