/*
 * Tests the ways out of the setup dialog that may ask a question, the close box and Escape.
 * Closing reads the controls into the working copy and compares it with the run's record; a
 * difference brings up the question. Yes commits and closes, No closes and leaves the record
 * alone, and Cancel keeps the dialog open with the edits still in the working copy. Each test sets
 * the answer before it closes the dialog, then checks the number of questions and the record.
 */
#include "setup_fixture.h"

namespace {

// A clock that stands still, so that pages composed in two separate runs can be compared as images
// without the time making a difference.
PPClockTexts fixedClock() { return {"01-02-2024", "10:20:30"}; }

TEST(SetupClose, WithoutAnEditClosesWithoutAQuestion) {
  SetupFixture f;
  const PPSettings before = f.record();
  f.openSetup();
  EXPECT_TRUE(f.closeBox());
  EXPECT_FALSE(f.setupOpen());
  EXPECT_EQ(f.questions(), 0);
  EXPECT_TRUE(PPSettingsEqual(f.record(), before));
}

TEST(SetupClose, AMarginShownRoundedAsksAndNoKeepsTheRecord) {
  SetupFixture f;
  // Shown with one decimal as 0.3 and read back as 0.3, which differs from 0.27. The question
  // therefore comes although nothing was typed.
  f.record().PPMarginTop = 0.27f;
  f.openSetup();
  ASSERT_EQ(f.text(5030), "0.3");
  f.answer = SetupFixture::button(kPPAnswerNo);
  EXPECT_TRUE(f.closeBox());
  ASSERT_EQ(f.questions(), 1);
  const PPDialogRequest& q = f.asked.back();
  EXPECT_EQ(q.text, "Changes not saved. Save changes?!");
  EXPECT_EQ(q.title, "Exit Setup Dialog");
  EXPECT_EQ(q.buttons, PPMessageButtons::YesNoCancel);
  EXPECT_EQ(q.icon, PPMessageIcon::Question);
  EXPECT_FALSE(f.setupOpen());
  EXPECT_FLOAT_EQ(f.record().PPMarginTop, 0.27f) << "No commits nothing";
}

TEST(SetupClose, CancelKeepsTheDialogOpenAndTheNextCloseAsksAgain) {
  SetupFixture f;
  f.openSetup();
  f.setText(5031, "1.7");
  // One answer for each of the two closes below, used in this order.
  f.answers = {SetupFixture::button(kPPAnswerCancel), SetupFixture::button(kPPAnswerNo)};
  EXPECT_FALSE(f.closeBox());
  EXPECT_TRUE(f.setupOpen());
  EXPECT_EQ(f.questions(), 1);
  EXPECT_FLOAT_EQ(f.copy().PPMarginLeft, 1.7f) << "the read-back stays in the working copy";
  // The record still differs from the working copy after Cancel, and that is why the second close
  // asks again.
  EXPECT_FLOAT_EQ(f.record().PPMarginLeft, 1.0f);
  EXPECT_TRUE(f.closeBox());
  EXPECT_EQ(f.questions(), 2);
  EXPECT_FALSE(f.setupOpen());
  EXPECT_FLOAT_EQ(f.record().PPMarginLeft, 1.0f);
}

// What the page shows after landscape, a wider top margin and a new header
// title were committed, by "Apply" or by the close question's Yes.
struct Committed {
  // Held by value, because the fixture and its run are gone when the two results are compared.
  PPSettings record;
  // The printer's own number, coded differently from the record: landscape is 2 here and 0 in
  // PPOrientation.
  int orientation;
  PPPageMetrics metrics;
  int32_t pages;
  float header;
  QImage page;
};

// Makes the same four edits in a fresh run each time, so that only the way of committing them can
// cause a difference.
Committed commitLandscape(bool byCloseQuestion) {
  SetupFixture f(numberedTextLines(200));
  // Has to be set before the commit, which composes the page again.
  f.run->draw.clockSource = &fixedClock;
  f.openSetup();
  f.click(5049);  // Portrait off
  f.setText(5030, "2.5");
  f.setText(5037, "committed title");
  f.setText(5034, "1.5");
  if (byCloseQuestion) {
    f.answer = SetupFixture::button(kPPAnswerYes);
    EXPECT_TRUE(f.closeBox());
    EXPECT_EQ(f.questions(), 1);
  } else {
    f.click(PPIdApply);
    EXPECT_TRUE(f.setupOpen());
    EXPECT_EQ(f.questions(), 0);
  }
  return {f.record(), f.run->draw.printer->orientation(), f.run->engine.metrics,
          f.run->engine.PPMaxPages, f.run->engine.PPHeader, f.run->draw.pageView->canvas()};
}

TEST(SetupClose, YesCommitsExactlyAsApplyDoes) {
  int32_t portraitLines = 0;
  {
    // The same 200 lines without any edit give the portrait value to compare with. The inner block
    // ends this run before the next one is started.
    SetupFixture f(numberedTextLines(200));
    portraitLines = f.run->engine.metrics.PPLinesPerPage;
  }
  const Committed applied = commitLandscape(false);
  const Committed answered = commitLandscape(true);

  EXPECT_EQ(applied.record.PPOrientation, 0);
  EXPECT_EQ(applied.orientation, 2) << "the printer turned to landscape";
  EXPECT_GT(applied.record.PPPaperWidth, applied.record.PPPaperHeight);
  EXPECT_LT(applied.metrics.PPLinesPerPage, portraitLines);
  EXPECT_FLOAT_EQ(applied.header, 1.5f);

  EXPECT_TRUE(PPSettingsEqual(answered.record, applied.record));
  EXPECT_EQ(answered.orientation, applied.orientation);
  EXPECT_EQ(answered.metrics.PPLinesPerPage, applied.metrics.PPLinesPerPage);
  EXPECT_EQ(answered.metrics.PPMaxTextWidth, applied.metrics.PPMaxTextWidth);
  EXPECT_EQ(answered.pages, applied.pages);
  EXPECT_FLOAT_EQ(answered.header, applied.header);
  EXPECT_EQ(answered.page, applied.page) << "the same page composed";
}

TEST(SetupClose, MovingTheDialogNeverAsks) {
  SetupFixture f;
  f.openSetup();
  // Without a pending change no question could come, and the test would pass even if moving were
  // treated like closing.
  f.click(5060);  // a change that the close box would ask about
  const QPoint at = PPDialogPosition(f.setup.dialog);
  for (int step = 1; step <= 3; ++step) {
    // Each step is counted from the starting point and not from the last position, so the third
    // ends at 3 * 40 = 120 and 3 * 25 = 75.
    PPMoveDialog(f.setup.dialog, at.x() + 40 * step, at.y() + 25 * step);
    QApplication::processEvents();
  }
  EXPECT_EQ(PPDialogPosition(f.setup.dialog), at + QPoint(120, 75));
  EXPECT_EQ(f.questions(), 0);
  EXPECT_TRUE(f.setupOpen());
  f.answer = SetupFixture::button(kPPAnswerNo);
  EXPECT_TRUE(f.closeBox());
  // The question comes now, which proves that the change was pending during the moves.
  EXPECT_EQ(f.questions(), 1);
}

// Escape, pressed wherever the focus is, does what the close box does: the
// question only when something changed, and its answer decides.
TEST(SetupClose, EscapeAsksAsTheCloseBoxDoes) {
  struct Case {
    const char* name;
    int focus;          // the control that has the focus
    const char* typed;  // into it, before Escape; null for nothing
    int answer;         // to the question
    int questions;
    bool staysOpen;
    float leftMargin;  // of the record afterwards
  };
  // The unchanged cases have Yes as their answer too, but a count of 0 shows that it was not
  // needed.
  const Case cases[] = {
      {"unchanged, focus on a check box", 5060, nullptr, kPPAnswerYes, 0, false, 1.0f},
      {"unchanged, focus in a text box", 5031, nullptr, kPPAnswerYes, 0, false, 1.0f},
      {"changed, No", 5031, "1.7", kPPAnswerNo, 1, false, 1.0f},
      {"changed, Cancel", 5031, "1.7", kPPAnswerCancel, 1, true, 1.0f},
      {"changed, Yes", 5031, "1.7", kPPAnswerYes, 1, false, 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupFixture f;
    f.openSetup();
    QWidget* setup = PPWidget(f.setup.dialog);
    setup->activateWindow();
    // A widget gets the keyboard focus only in an active window, and activation may take a while,
    // so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    QWidget* box = f.boxWidget(c.focus);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    if (c.typed) {
      // Selects the old entry so that typing replaces it; otherwise 1.7 would be added to what is
      // there.
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, c.typed);
    }
    f.answer = SetupFixture::button(c.answer);
    // Sent to the control that has the focus and not to the dialog, since the key has to work from
    // there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.questions(), c.questions);
    // The second condition keeps back() from being called on an empty list when the expected
    // question did not come.
    if (c.questions && !f.asked.empty()) {
      EXPECT_EQ(f.asked.back().text, "Changes not saved. Save changes?!");
    }
    EXPECT_EQ(f.setupOpen(), c.staysOpen);
    EXPECT_FLOAT_EQ(f.record().PPMarginLeft, c.leftMargin);
    EXPECT_TRUE(f.open()) << "the preview stays";
  }
}

}  // namespace
