// The page setup as the preview's "Settings" command runs it: modal, and
// the toolbar in step with the record afterwards, whatever ended it.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "dialogs/toolbar.h"
#include "setup_fixture.h"

namespace {

// Once the modal page setup dialog is up, `act` gets its handle.
void whenSetupShows(std::function<void(PPHandle)> act) {
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [since, act, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowTitle() == "Page Setup") {
      act(PPHandleOf(modal));
      *poll = nullptr;
      return;
    }
    if (since->elapsed() > 20000) {
      ADD_FAILURE() << "the page setup dialog did not come up";
      if (modal) modal->close();
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(10, *poll);
}

void clickIn(PPHandle dialog, int id) {
  QWidget* w = PPWidget(PPControl(dialog, id));
  ASSERT_NE(w, nullptr) << id;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The page setup as what the "Settings" command runs, for the test's length.
struct SettingsCommandFixture : SetupFixture {
  PPSettingsCommandScope settingsCommand{&PPShowSetupDialog};
};

int pressed(const SetupFixture& f, int id) {
  return PPToolbarButtonState(f.control(PPIdToolbar), id) & PPToolPressed;
}

TEST(SettingsCommand, OpensTheModalDialogAndSaveAndExitCommits) {
  SettingsCommandFixture f;
  ASSERT_EQ(f.record().PPWordWrap, 1);
  QPoint at;
  whenSetupShows([&at](PPHandle dialog) {
    at = PPDialogPosition(dialog);
    clickIn(dialog, 5057);  // Word Wrap off
    clickIn(dialog, PPIdSaveAndExit);
  });
  f.command(PPIdSettings);
  EXPECT_EQ(at, PPClientToScreen(f.dialog(), QPoint(100, 150)));
  EXPECT_EQ(f.record().PPWordWrap, 0);
  EXPECT_EQ(pressed(f, PPIdWordWrap), 0);
}

TEST(SettingsCommand, TheToolbarFollowsTheRecordAfterCancel) {
  SettingsCommandFixture f;
  f.record().PPMarginOutlines = 0;  // behind the toolbar's back
  ASSERT_NE(pressed(f, PPIdMargins), 0);
  whenSetupShows([](PPHandle dialog) { clickIn(dialog, PPIdSetupCancel); });
  f.command(PPIdSettings);
  EXPECT_EQ(pressed(f, PPIdMargins), 0);
  EXPECT_EQ(f.questions(), 0);
}

}  // namespace
