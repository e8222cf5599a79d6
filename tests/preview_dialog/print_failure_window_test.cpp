// A print from the preview that writes nothing says why in a message box
// over the window, however the user asked for it: the toolbar by mouse or
// by keys, the accelerator, the page menu.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "dialogs/modal_answer.h"
#include "window_keys.h"
#include "support/blocked_folder.h"

namespace {

using support::BlockedFolder;

// Filled in while the message box is up, because the box is gone by the time the test compares.
// The count lets the test insist on exactly one box.
struct Shown {
  int boxes = 0;
  std::string title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* over = nullptr;
  bool modal = false;
};

void clickAll(PreviewFixture& f) {
  const QRect all = PPToolbarButtonRect(f.control(PPIdToolbar), PPIdPrintAll);
  // childAt returns null when no widget lies at that point, so a button that is not on show fails
  // here rather than in the click.
  QWidget* button = PPWidget(f.dialog())->childAt(all.center());
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

void ctrlP(PreviewFixture& f) {
  // Press sends the key to whatever has the focus, so the focus is put on the page first.
  f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_P, Qt::ControlModifier);
}

void rangeByToolbarKeys(PreviewFixture& f) {
  f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
  // Three tabs lead from the page view into the toolbar, and Home goes to its first button, so the
  // walk to the right starts from a known place.
  for (int tab = 0; tab < 3; ++tab) Press(Qt::Key_Tab);
  Press(Qt::Key_Home);
  // Stopping at the Cancel button as well ends the walk if Range has been passed by; the check
  // below then reports it.
  while (FocusedToolbarButton(f) != PPIdPrintRange && FocusedToolbarButton(f) != PPIdCancel)
    Press(Qt::Key_Right);
  ASSERT_EQ(FocusedToolbarButton(f), PPIdPrintRange);
  Press(Qt::Key_Space);
}

void allByThePageMenu(PreviewFixture& f) {
  f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
  // Scheduled before the Menu key is pressed, since that call may not return until the menu has
  // closed. The inner wait names page as the exception: the page menu is still the active popup
  // then and would otherwise be taken for its own submenu.
  WhenMenuShown([](QMenu* page) {
    WhenMenuShown([](QMenu* commands) { ChooseItem(commands, "Print All Pages"); }, page);
    for (QAction* a : page->actions())
      if (a->text() == "Commands") page->setActiveAction(a);
    QTest::keyClick(page, Qt::Key_Right);
  });
  Press(Qt::Key_Menu);
}

TEST(OutputFailures, AFailedPrintSaysWhyInABoxOverTheWindow) {
  BlockedFolder blocked;
  // Points the PDF output at a place where no folder can be made, so each job fails before it
  // writes anything.
  setenv("FOLIOSCOPE_PDF_DIR", blocked.path.c_str(), 1);
  struct Way {
    const char* name;
    std::function<void(PreviewFixture&)> ask;
  };
  const Way ways[] = {
      {"the toolbar's All, clicked", clickAll},
      {"Ctrl+P", ctrlP},
      {"the toolbar's Range, by the keys", rangeByToolbarKeys},
      {"the page menu's Print All Pages", allByThePageMenu},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    PreviewFixture f(pagedDocument(3));
    ResizePreview(f, 850, 500);
    // The fixture's responder would answer the message box before it appeared. An empty one in its
    // place lets the real box open, and being declared after the fixture it is removed before the
    // fixture goes.
    const PPDialogResponderScope realBoxes{{}};
    ActivatePreview(f);
    Shown shown;
    // Set up before the print is asked for, because a modal box can hold up that call until it is
    // answered.
    AnswerWhenShown<QMessageBox>([&shown](QMessageBox* box) {
      ++shown.boxes;
      shown.title = box->windowTitle().toStdString();
      shown.text = box->text().toStdString();
      shown.icon = box->icon();
      shown.over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
      shown.modal = box->isModal();
      QTest::keyClick(box, Qt::Key_Return);  // OK
    });
    way.ask(f);
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.boxes > 0; }, 20000));
    ASSERT_EQ(shown.boxes, 1);
    EXPECT_EQ(shown.title, "Print Job");
    EXPECT_EQ(shown.text, "The job to PDF File failed: cannot make the folder " + blocked.path +
                              ": not a directory");
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.over, PPWidget(f.dialog())) << "over the preview";
    EXPECT_TRUE(shown.modal);
    EXPECT_TRUE(f.open()) << "the preview stays for another try";
  }
  unsetenv("FOLIOSCOPE_PDF_DIR");
}

}  // namespace
