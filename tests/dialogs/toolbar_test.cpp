/*
 * Exercises the dialog toolbar from both sides: through the PPToolbar functions, by handle and
 * command id, and through the Qt tool buttons that lie at the rectangles those functions report.
 * Tests on the fixture share a six-item toolbar whose owner callback records events in a log, so
 * clicks and keys sent with QTest can be checked as commands and notifications. The other tests
 * build small dialogs of their own for layout, image lifetime and Tab order. Controls go in before
 * the dialog opens, and tests that send keys to the focus activate the window first. The last part
 * covers keyboard use and the overflow menu.
 */
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QImage>
#include <QToolButton>
#include <QToolTip>

#include "compose/font.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/toolbar.h"
#include "test_support.h"

namespace {

// A toolbar like the preview's first groups: buttons, a separator, a
// disabled placeholder, check buttons and a drop-down button.
struct ToolbarFixture : ::testing::Test {
  // The field is added before the toolbar on purpose, as the stacking test needs that order. The
  // dialog opens last, when its controls and the answering callback are in place, since opening
  // already sends events such as Init.
  void SetUp() override {
    dialog = NewTestDialog(850, 500);
    field = PPAddControl(PPControlKind::Label, dialog, 5022, "1", 0, 0, 25, 25,
                         PPCtlBorder | PPCtlCentre | PPCtlVCentre | PPCtlNotify);
    toolbar = PPAddControl(PPControlKind::Toolbar, dialog, 5020, "", 0, 0, 0, 0);
    images = PPNewImageList(20);
    images->add("dlgtest");
    PPToolbarSetImageList(toolbar, *images);
    PPToolbarAddButton(toolbar, 0, 5000, PPToolButtonKind::Button, "Printer");
    // The separator has command id 0, so ids() gives 0 at position 1 and tests reach it by
    // position, not by id.
    PPToolbarAddButton(toolbar, kPPNoImage, 0, PPToolButtonKind::Separator, "");
    PPToolbarAddButton(toolbar, kPPNoImage, 5013, PPToolButtonKind::Button, "Page");
    // State 0 lacks PPToolEnabled, which turns 5013 into the disabled placeholder.
    PPToolbarSetButtonState(toolbar, 5013, 0);
    PPToolbarAddButton(toolbar, 0, 5007, PPToolButtonKind::DropDown, "100%");
    PPToolbarAddButton(toolbar, 0, 5008, PPToolButtonKind::Button, "Portrait");
    PPToolbarAddButton(toolbar, 0, 5011, PPToolButtonKind::CheckButton, "Header");
    // A tooltip is answered by writing through e.text during the call. Ids other than 5000 get an
    // empty text, which the tooltip test relies on to see no tooltip.
    log.answer = [this](PPHandle, const PPDialogEvent& e) {
      if (e.kind == PPEventKind::Notify && e.notify == PPNotifyCode::TooltipText && e.text)
        *e.text = e.id == 5000 ? "Select Printer" : "";
      return 0;
    };
    PPOpenDialog(dialog, log.proc());
  }
  // Runs before the fixture's members are destroyed, so the dialog ends while the log its callback
  // points into still exists.
  void TearDown() override { PPEndDialog(dialog); }

  // Finds the widget by hit-testing the centre of the button's rectangle in dialog coordinates.
  // The result is null when something other than a tool button lies on top there, and it goes
  // stale when the button is deleted and added again, so tests fetch it anew.
  QToolButton* button(int id) {
    QRect r = PPToolbarButtonRect(toolbar, id);
    return qobject_cast<QToolButton*>(PPWidget(dialog)->childAt(r.center()));
  }

  // Command ids in position order, with separators as 0.
  std::vector<int> ids() {
    std::vector<int> v;
    for (int i = 0; i < PPToolbarButtonCount(toolbar); ++i) v.push_back(PPToolbarButtonId(toolbar, i));
    return v;
  }

  EventLog log;
  PPHandle dialog = 0, field = 0, toolbar = 0;
  // Kept as a member so that tests can compare a button's icon with the list's own images.
  PPImageListSlot images;
};

TEST_F(ToolbarFixture, LiesAlongTheTopUnderTheFieldsLaidOverIt) {
  QWidget* bar = PPWidget(toolbar);
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(bar->width(), 850);
  EXPECT_LE(bar->height(), 60);
  // Resizing the client area must stretch the bar at once; no events are processed before the
  // width is read.
  PPSetDialogClientSize(dialog, 700, 400);
  EXPECT_EQ(bar->width(), 700);

  // The page field, added before the toolbar, stays on top of its placeholder.
  const QRect placeholder = PPToolbarButtonRect(toolbar, 5013);
  PPMoveControl(field, placeholder.x(), placeholder.y(), placeholder.width(), placeholder.height());
  // childAt gives the topmost widget at a point, so this proves the stacking and not just the
  // position.
  EXPECT_EQ(PPWidget(dialog)->childAt(placeholder.center()), PPWidget(field));
}

TEST_F(ToolbarFixture, ButtonRectanglesAreTheLaidOutGeometry) {
  // Goes by position so that the separator is covered too.
  for (int position = 0; position < PPToolbarButtonCount(toolbar); ++position) {
    SCOPED_TRACE(position);
    const QRect r = PPToolbarItemRect(toolbar, position);
    ASSERT_TRUE(r.isValid());
    QWidget* item = PPWidget(dialog)->childAt(r.center());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(QRect(item->mapTo(PPWidget(dialog), QPoint(0, 0)), item->size()), r);
  }
  // QRect::right() is the last pixel inside: an item at 0 that is 10 wide has right() 9, and its
  // neighbour may start at 10. Greater-than below therefore allows touching items but no overlap.
  EXPECT_EQ(PPToolbarItemRect(toolbar, 1).width(), kPPSeparatorWidth);
  // Buttons follow one another left to right.
  EXPECT_GT(PPToolbarItemRect(toolbar, 1).left(), PPToolbarItemRect(toolbar, 0).right());
  EXPECT_GT(PPToolbarItemRect(toolbar, 2).left(), PPToolbarItemRect(toolbar, 1).right());

  // A larger font makes the buttons larger, and the rectangles follow at once.
  const QRect before = PPToolbarButtonRect(toolbar, 5008);
  PPSetControlFont(toolbar, PPFont("DejaVu Sans", 14, 0));
  // Read with no event processing after the font change, so the rectangles may not wait for a
  // later layout pass.
  const QRect after = PPToolbarButtonRect(toolbar, 5008);
  EXPECT_GT(after.width(), before.width());
  QToolButton* b = button(5008);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), QStringLiteral("Portrait"));
  EXPECT_EQ(QRect(b->mapTo(PPWidget(dialog), QPoint(0, 0)), b->size()), after);
  // An unknown id gives the null rectangle.
  EXPECT_EQ(PPToolbarButtonRect(toolbar, 4242), QRect());
}

TEST_F(ToolbarFixture, ButtonsInsertDeleteAndKeepTheirOrder) {
  EXPECT_EQ(ids(), (std::vector<int>{5000, 0, 5013, 5007, 5008, 5011}));
  EXPECT_TRUE(PPToolbarDeleteButton(toolbar, 5007));
  // 5007 stood at position 3, so inserting at 3 restores the former order. Without a position, as
  // for 5019 below, the button is appended: six items fill 0 to 5 and the new one gets 6.
  EXPECT_TRUE(PPToolbarAddButton(toolbar, 0, 5007, PPToolButtonKind::DropDown, "Page", 3));
  EXPECT_EQ(ids(), (std::vector<int>{5000, 0, 5013, 5007, 5008, 5011}));
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, 5007), "Page");
  EXPECT_TRUE(PPToolbarAddButton(toolbar, 0, 5019, PPToolButtonKind::Button, "Cancel"));
  EXPECT_EQ(PPToolbarButtonPosition(toolbar, 5019), 6);
  EXPECT_FALSE(PPToolbarDeleteButton(toolbar, 4242));
  // -1 tells an unknown button from a disabled one, whose state is 0.
  EXPECT_EQ(PPToolbarButtonState(toolbar, 4242), -1);
}

// The button is deleted while its own click is still being handled, so the toolbar must not touch
// the old widget after the callback returns. Replacing log.answer works on the open dialog because
// the callback looks it up at each event.
TEST_F(ToolbarFixture, AButtonMayBeReplacedFromItsOwnCommand) {
  // As the zoom button is: its command deletes it and inserts a new caption.
  log.answer = [this](PPHandle, const PPDialogEvent& e) {
    if (e.kind == PPEventKind::Command && e.id == 5007) {
      // The position has to be read before the deletion, after which the id is no longer found.
      const int at = PPToolbarButtonPosition(toolbar, 5007);
      PPToolbarDeleteButton(toolbar, 5007);
      PPToolbarAddButton(toolbar, 0, 5007, PPToolButtonKind::DropDown, "200%", at);
    }
    return 0;
  };
  // A point near the left edge hits the button's body; the arrow would send a notification instead
  // of the command.
  QTest::mouseClick(button(5007), Qt::LeftButton, {}, QPoint(3, 10));
  // Carries out pending deleteLater calls, which do not happen by themselves without an event
  // loop, so the checks below see only the new button.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(log.commands(), std::vector<int>{5007});
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, 5007), "200%");
  EXPECT_EQ(ids(), (std::vector<int>{5000, 0, 5013, 5007, 5008, 5011}));
  EXPECT_EQ(button(5007)->text(), QStringLiteral("200%"));
}

TEST_F(ToolbarFixture, CheckButtonsFlipPlainButtonsKeepTheStateTheyAreGiven) {
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5011), PPToolEnabled);
  QTest::mouseClick(button(5011), Qt::LeftButton);
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5011), PPToolEnabled | PPToolPressed);
  QTest::mouseClick(button(5011), Qt::LeftButton);
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5011), PPToolEnabled);

  // A plain button given the pressed state must still have it after a click, where a check button
  // would flip back.
  PPToolbarSetButtonState(toolbar, 5008, 1 | PPToolEnabled);  // a flag of 1 presses it
  EXPECT_TRUE(button(5008)->isChecked());
  QTest::mouseClick(button(5008), Qt::LeftButton);
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5008), PPToolEnabled | PPToolPressed);
  EXPECT_EQ(log.commands(), (std::vector<int>{5011, 5011, 5008}));
  // Commands name the toolbar as their source; the button is told by the event's id.
  for (const auto& e : log.of(PPEventKind::Command)) EXPECT_EQ(e.source, toolbar);
}

TEST_F(ToolbarFixture, DisabledPlaceholderSendsNothing) {
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5013), 0);
  QToolButton* placeholder = button(5013);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_FALSE(placeholder->isEnabled());
  // No image, but the image's room is kept, so the caption stands under it.
  const QImage blank = placeholder->icon().pixmap(24, 24).toImage();
  // The icon must yield a real pixmap that is transparent: a null one would take no room, and an
  // opaque centre pixel would mean a picture is drawn.
  ASSERT_FALSE(blank.isNull());
  EXPECT_EQ(blank.pixelColor(12, 12).alpha(), 0);
  QTest::mouseClick(placeholder, Qt::LeftButton);
  EXPECT_TRUE(log.commands().empty());
  EXPECT_EQ(log.count(PPEventKind::Notify), 0);
}

TEST_F(ToolbarFixture, DropDownArrowNotifiesAndTheBodyCommands) {
  QToolButton* zoom = button(5007);
  ASSERT_NE(zoom, nullptr);
  QStyleOptionToolButton opt;
  // initFrom fills in just the general widget state. The fields set after it decide where the
  // style puts the arrow, and without MenuButtonPopup there would be no separate arrow part.
  opt.initFrom(zoom);
  opt.subControls = QStyle::SC_All;
  opt.features = QStyleOptionToolButton::MenuButtonPopup;
  opt.toolButtonStyle = zoom->toolButtonStyle();
  opt.iconSize = zoom->iconSize();
  opt.text = zoom->text();
  opt.icon = zoom->icon();
  const QRect arrow =
      zoom->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, zoom);
  ASSERT_TRUE(arrow.isValid());
  // Leaves more than 4 pixels beside the arrow, so the later click at x = 3 lands on the body.
  ASSERT_GT(zoom->width() - arrow.width(), 4);

  QTest::mouseClick(zoom, Qt::LeftButton, {}, arrow.center());
  auto notes = log.of(PPEventKind::Notify);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].notify, PPNotifyCode::DropDown);
  EXPECT_EQ(notes[0].id, 5007);
  EXPECT_EQ(notes[0].source, toolbar);
  EXPECT_TRUE(log.commands().empty());
  // The toolbar opens no popup itself; showing one is left to the owner that gets the
  // notification.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(3, zoom->height() / 2));
  EXPECT_EQ(log.commands(), std::vector<int>{5007});
  // Still the one from the arrow click: the body added a command and no notification.
  EXPECT_EQ(log.count(PPEventKind::Notify), 1);

  // Without drawn arrows the whole button only notifies.
  log.clear();
  PPToolbarSetDropDownArrows(toolbar, false);
  // The button is looked up again because its size may change without the arrow. The same kind of
  // click that sent a command above now notifies.
  QTest::mouseClick(button(5007), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(log.count(PPEventKind::Notify), 1);
  EXPECT_TRUE(log.commands().empty());
}

TEST_F(ToolbarFixture, TooltipsAreAskedOfTheOwnerByCommandId) {
  // Sends the help event directly instead of waiting for the mouse to hover, which keeps the test
  // free of timing.
  auto ask = [this](int id) {
    QToolButton* b = button(id);
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, b->mapToGlobal(at));
    QApplication::sendEvent(b, &help);
  };
  ask(5011);  // the owner answers nothing: no tooltip
  EXPECT_FALSE(QToolTip::isVisible());
  ask(5000);
  auto notes = log.of(PPEventKind::Notify);
  // The log is not cleared between the two requests, so the unanswered one is counted as well and
  // comes first.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].notify, PPNotifyCode::TooltipText);
  EXPECT_EQ(notes[0].id, 5011);
  EXPECT_EQ(notes[1].id, 5000);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Select Printer"));
}


TEST(Toolbar, RectanglesAreFinalAlreadyDuringInit) {
  ScopedDialog dialog(NewTestDialog(850, 500));
  PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, dialog, 5020, "", 0, 0, 0, 0);
  PPHandle from = PPAddControl(PPControlKind::TextBox, dialog, 5023, "1", 0, 0, 25, 25);
  PPToolbarAddButton(toolbar, kPPNoImage, 5006, PPToolButtonKind::Button, "Range");
  PPToolbarAddButton(toolbar, kPPNoImage, 5014, PPToolButtonKind::Button, "From     To    ");
  QRect atInit;
  PPOpenDialog(dialog, [&](PPHandle, const PPDialogEvent& e) {
    if (e.kind == PPEventKind::Init) {
      // Init sets the font and lays a field over the placeholder.
      PPSetControlFont(toolbar, PPFont("DejaVu Sans", 8, 0));
      // Callers may place fields from inside Init, so this rectangle must already equal the one
      // found after events are processed.
      atInit = PPToolbarButtonRect(toolbar, 5014);
      PPMoveControl(from, atInit.x() + 2, atInit.y() + 2, 25, 25);
    }
    return 0;
  });
  QCoreApplication::processEvents();
  const QRect shown = PPToolbarButtonRect(toolbar, 5014);
  EXPECT_FALSE(atInit.isEmpty());
  EXPECT_EQ(atInit, shown);
  EXPECT_GT(shown.left(), PPToolbarButtonRect(toolbar, 5006).right());
  // The field starts 2 pixels in and is 25 wide, so the point 5 pixels in falls on it. It was
  // added after the toolbar, unlike the fixture's field, and must lie on top just the same.
  EXPECT_EQ(PPWidget(dialog)->childAt(shown.topLeft() + QPoint(5, 5)), PPWidget(from));
}

TEST(Toolbar, ButtonsPastTheRightEdgeKeepTheirPlaces) {
  ScopedDialog dialog(NewTestDialog(200, 100));
  PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, dialog, 500, "", 0, 0, 0, 0);
  // Ids run from 1 so that a button's id is its position plus one, which the counting below uses.
  for (int id = 1; id <= 8; ++id)
    PPToolbarAddButton(toolbar, kPPNoImage, id, PPToolButtonKind::Button, "Caption");
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
  QRect previous;
  for (int id = 1; id <= 8; ++id) {
    SCOPED_TRACE(id);
    const QRect r = PPToolbarButtonRect(toolbar, id);
    // Buttons past the edge keep the full height, so they are laid out and not squeezed.
    EXPECT_EQ(r.height(), PPToolbarButtonRect(toolbar, 1).height());
    if (id > 1) {
      EXPECT_GT(r.left(), previous.right());
    }
    previous = r;
  }
  EXPECT_GT(previous.left(), 200);  // laid out past the edge, not moved away
  // Those that do not fit whole show in the overflow menu instead, behind the
  // overflow button at the right edge.
  const QRect bar = PPWidget(toolbar)->geometry();
  QWidget* overflow = nullptr;
  // The captioned buttons have another style, so icon-only singles out the overflow button.
  for (auto* w : PPWidget(toolbar)->findChildren<QToolButton*>())
    if (w->toolButtonStyle() == Qt::ToolButtonIconOnly) overflow = w;
  ASSERT_NE(overflow, nullptr);
  EXPECT_TRUE(overflow->isVisible());
  const QRect more(overflow->mapTo(PPWidget(dialog), QPoint(0, 0)), overflow->size());
  EXPECT_LE(more.right(), bar.right());
  EXPECT_GT(more.left(), bar.right() - 30);
  int shown = 0;
  for (int id = 1; id <= 8; ++id) {
    SCOPED_TRACE(id);
    const QRect r = PPToolbarButtonRect(toolbar, id);
    const bool hidden = PPToolbarButtonInOverflow(toolbar, id);
    if (!hidden) {
      // shown counts the visible buttons so far. If 1 and 2 fit and 3 does not, it stays at 2, and
      // a visible 4 would compare 2 with 3 and fail.
      EXPECT_EQ(shown, id - 1) << "the buttons that fit come first";
      EXPECT_LT(r.right(), more.left());
      ++shown;
    } else if (shown == id - 1) {
      // The first that did not fit would reach the overflow button.
      const QRect before = PPToolbarButtonRect(toolbar, id - 1);
      // Adds the gap to the previous button as room needed on the right. Only the first hidden
      // button is tested, because shown == id - 1 no longer holds for those after it.
      EXPECT_GT(r.right() + (r.left() - before.right()), more.left());
    }
    // The shown rectangle is where a popup can be placed: the overflow button for a hidden button,
    // its own place otherwise.
    EXPECT_EQ(PPToolbarShownRect(toolbar, id), hidden ? more : r);
  }
  // Makes sure that both branches of the loop have run.
  EXPECT_GE(shown, 2);
  EXPECT_LT(shown, 8);
}

TEST(Toolbar, ImagesOutliveTheirListAndCaptionsSitUnderThem) {
  ScopedDialog dialog(NewTestDialog());
  PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, dialog, 500, "", 0, 0, 0, 0);
  {
    // The slot leaves scope before the dialog opens, so the button's icon may not depend on it.
    PPImageListSlot images = PPNewImageList(10);
    images->add("dlgtest");
    PPToolbarSetImageList(toolbar, *images);
    PPToolbarAddButton(toolbar, 0, 507, PPToolButtonKind::Button, "Open");
  }
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
  const QRect r = PPToolbarButtonRect(toolbar, 507);
  auto* b = qobject_cast<QToolButton*>(PPWidget(dialog)->childAt(r.center()));
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->icon().isNull());
  EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_TRUE(b->autoRaise());
  // Room for a 24-pixel image with a line of text below: with a font 15 high, the button must be
  // at least 39.
  EXPECT_GT(b->height(), 24 + b->fontMetrics().height() - 1);
}

TEST_F(ToolbarFixture, ATableAddsItsRowsInOrder) {
  const PPToolButtonRow rows[] = {
      {"Open", 6001, 1, PPToolButtonKind::Button},
      {nullptr, 0, 0, PPToolButtonKind::Separator},
      {"Blank", 6002, 0, PPToolButtonKind::Button},
      {"", 6003, 1, PPToolButtonKind::DropDown},
  };
  const int before = PPToolbarButtonCount(toolbar);
  // The separator's null caption must not reach this function, since a std::string cannot be made
  // from a null pointer.
  PPToolbarAddButtons(toolbar, rows, [](const PPToolButtonRow& b) {
    return b.id == 6003 ? std::string("75%") : std::string(b.caption);
  });
  const std::vector<int> all = ids();
  // Skips the fixture's own items and leaves just the added rows.
  EXPECT_EQ(std::vector<int>(all.begin() + before, all.end()),
            (std::vector<int>{6001, 0, 6002, 6003}));
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, 6001), "Open");
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, 6003), "75%");
  EXPECT_EQ(PPToolbarButtonState(toolbar, 6002), PPToolEnabled);
  ASSERT_NE(button(6001), nullptr);
  ASSERT_NE(button(6002), nullptr);
  auto pixels = [](const QIcon& icon) { return icon.pixmap(kPPImageSide).toImage(); };
  const QImage image = pixels(images->images()->front());
  // Rows number images from 1, with 0 for none, whereas PPToolbarAddButton counts from 0 and takes
  // kPPNoImage.
  EXPECT_EQ(pixels(button(6001)->icon()), image) << "image number 1 is the first image";
  EXPECT_NE(pixels(button(6002)->icon()), image) << "number 0: no image";
}

// The toolbar button that has the keyboard focus, or 0.
int focusedButton(PPHandle toolbar) {
  // The widgets are matched by geometry, as the ids are known only through the toolbar functions.
  // The overflow button also has the toolbar as parent, but its rectangle matches no button, so it
  // gives 0.
  QWidget* focused = QApplication::focusWidget();
  for (int i = 0; i < PPToolbarButtonCount(toolbar); ++i) {
    const int id = PPToolbarButtonId(toolbar, i);
    const QRect r = PPToolbarButtonRect(toolbar, id);
    if (id && focused && focused->parentWidget() == PPWidget(toolbar) &&
        QRect(focused->mapTo(focused->window(), QPoint(0, 0)), focused->size()) == r)
      return id;
  }
  return 0;
}

// The toolbar's overflow button: the one button without a caption.
QToolButton* overflowButton(PPHandle toolbar) {
  // Hidden children are searched too, so the button is found even while everything fits.
  for (auto* b : PPWidget(toolbar)->findChildren<QToolButton*>())
    if (b->toolButtonStyle() == Qt::ToolButtonIconOnly) return b;
  return nullptr;
}

TEST(Toolbar, IsOneStopOfTheTabOrder) {
  ScopedDialog dialog(NewTestDialog(600, 200));
  PPHandle before = PPAddControl(PPControlKind::TextBox, dialog, 10, "", 10, 100, 60, 22);
  PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, dialog, 500, "", 0, 0, 0, 0);
  for (int id : {21, 22, 23})
    PPToolbarAddButton(toolbar, kPPNoImage, id, PPToolButtonKind::Button, "Caption");
  PPHandle after = PPAddControl(PPControlKind::TextBox, dialog, 11, "", 100, 100, 60, 22);
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });
  Activate(dialog);
  PPSetFocus(before);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focusedButton(toolbar), 21) << "Tab reaches the first button";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(focusedButton(toolbar), 22);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(PPFocusedControl(), after) << "the other buttons are no stops of their own";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusedButton(toolbar), 22) << "back on the button last left";
  // A button inserted later takes its place in the order among the others.
  PPToolbarAddButton(toolbar, kPPNoImage, 30, PPToolButtonKind::Button, "Later", 1);
  // Position 1 makes the order 21, 30, 22, 23, so Left from 22 must reach the new button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(focusedButton(toolbar), 30);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(PPFocusedControl(), after);
}

TEST_F(ToolbarFixture, KeysMoveAmongTheButtonsAndPressThem) {
  // Buttons: 5000, a separator, the disabled 5013, the drop-down 5007,
  // 5008, the check button 5011.
  struct Case {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;                      // the button with the focus afterwards
    std::vector<int> commands;   // sent
    int dropDowns;               // notifications of the drop-down arrow
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Case cases[] = {
      {5000, Qt::Key_Right, none, 5007, {}, 0},  // past the separator and the disabled one
      {5007, Qt::Key_Left, none, 5000, {}, 0},
      {5000, Qt::Key_Left, none, 5000, {}, 0},   // the first stays
      {5011, Qt::Key_Right, none, 5011, {}, 0},  // the last stays
      {5008, Qt::Key_Home, none, 5000, {}, 0},
      {5000, Qt::Key_End, none, 5011, {}, 0},
      {5008, Qt::Key_Up, none, 5008, {}, 0},
      {5000, Qt::Key_Space, none, 5000, {5000}, 0},
      {5008, Qt::Key_Return, none, 5008, {5008}, 0},
      {5011, Qt::Key_Enter, Qt::KeypadModifier, 5011, {5011}, 0},
      {5007, Qt::Key_Space, none, 5007, {5007}, 0},  // the button's body
      {5007, Qt::Key_Down, none, 5007, {}, 1},       // its arrow
      {5007, Qt::Key_Down, Qt::AltModifier, 5007, {}, 1},
      {5008, Qt::Key_Down, none, 5008, {}, 0},
  };
  Activate(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + QKeySequence(c.key).toString().toStdString());
    button(c.from)->setFocus(Qt::TabFocusReason);
    // The table is meaningless if the focus does not start on the named button, so this ends the
    // test. The log is cleared next so that each row sees just its own events.
    ASSERT_EQ(focusedButton(toolbar), c.from);
    log.clear();
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    EXPECT_EQ(focusedButton(toolbar), c.to);
    EXPECT_EQ(log.commands(), c.commands);
    int dropDowns = 0;
    for (const PPDialogEvent& e : log.of(PPEventKind::Notify))
      dropDowns += e.notify == PPNotifyCode::DropDown && e.id == 5007;
    EXPECT_EQ(dropDowns, c.dropDowns);
    // Checked after each key because the stop has to move along with the focus. Hidden children
    // count too, so the overflow button may not be a second stop.
    int stops = 0;
    for (auto* b : PPWidget(toolbar)->findChildren<QToolButton*>())
      stops += (b->focusPolicy() & Qt::TabFocus) != 0;
    EXPECT_EQ(stops, 1) << "one stop of the Tab order";
  }
  // Space on the check button flipped it, as a click does.
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5011), PPToolEnabled | PPToolPressed);
}

TEST_F(ToolbarFixture, TheButtonsThatDoNotFitAreInTheOverflowMenu) {
  PPToolbarShowKeys(toolbar, {{Qt::Key_H, PPAccelCtrl, 5011}});
  PPToolbarSetButtonState(toolbar, 5011, PPToolEnabled | PPToolPressed);
  Activate(dialog);
  // 5008 is one of the buttons about to overflow; the focus has to leave it and, at the end,
  // return to it.
  button(5008)->setFocus(Qt::TabFocusReason);
  QToolButton* more = overflowButton(toolbar);
  ASSERT_NE(more, nullptr);
  EXPECT_FALSE(more->isVisible()) << "no overflow while everything fits";

  // Narrower than the drop-down button's right edge.
  PPSetDialogClientSize(dialog, PPToolbarButtonRect(toolbar, 5007).right() - 4, 300);
  QApplication::processEvents();
  EXPECT_TRUE(more->isVisible());
  for (int id : {5007, 5008, 5011}) EXPECT_TRUE(PPToolbarButtonInOverflow(toolbar, id)) << id;
  EXPECT_FALSE(PPToolbarButtonInOverflow(toolbar, 5000));
  EXPECT_EQ(QApplication::focusWidget(), more) << "the focus went with its button";

  // A copy of what each menu entry shows, taken while the menu is open, so the checks need no
  // action after it closes.
  struct Entry {
    QString caption;
    bool checkable, checked;
    QKeySequence keys;
  };
  std::vector<Entry> entries;
  QAction* header = nullptr;
  // Set before the menu opens because the key press that opens it does not return until the menu
  // closes. The timer fires in the menu's own event loop, notes the entries and picks one.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      entries.push_back({a->text(), a->isCheckable(), a->isChecked(), a->shortcut()});
      if (a->text() == "Header") header = a;
    }
    menu->setActiveAction(header);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  log.clear();
  QTest::keyClick(more, Qt::Key_Return);  // Enter opens the menu
  // Also catches the case where no menu came up and the timer returned early.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].caption, "100%");
  EXPECT_EQ(entries[1].caption, "Portrait");
  EXPECT_FALSE(entries[1].checkable);
  EXPECT_EQ(entries[2].caption, "Header");
  EXPECT_TRUE(entries[2].checkable && entries[2].checked);
  EXPECT_EQ(entries[2].keys, QKeySequence(Qt::CTRL | Qt::Key_H));
  EXPECT_TRUE(log.commands().empty()) << "the choice comes once the menu has gone";
  // The command is delivered from the event loop after the menu has closed, so it appears only
  // after this.
  QApplication::processEvents();
  EXPECT_EQ(log.commands(), std::vector<int>{5011});
  EXPECT_EQ(PPToolbarButtonState(toolbar, 5011), PPToolEnabled) << "flipped as by a click";

  // The drop-down button's entry opens its drop-down, under the overflow button.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // The first entry is 5007, the first button that did not fit.
    menu->setActiveAction(menu->actions().front());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  log.clear();
  QTest::keyClick(more, Qt::Key_Space);
  QApplication::processEvents();
  auto notes = log.of(PPEventKind::Notify);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].notify, PPNotifyCode::DropDown);
  EXPECT_EQ(notes[0].id, 5007);
  // The owner can place its popup by this rectangle even though the button itself is out of sight.
  EXPECT_EQ(PPToolbarShownRect(toolbar, 5007),
            QRect(more->mapTo(PPWidget(dialog), QPoint(0, 0)), more->size()));

  // Wide again: no overflow, and the focus back on the button it came from.
  Activate(dialog);  // the offscreen platform leaves it inactive after a popup
  EXPECT_EQ(QApplication::focusWidget(), more);
  PPSetDialogClientSize(dialog, 850, 300);
  QApplication::processEvents();
  EXPECT_FALSE(more->isVisible());
  EXPECT_FALSE(PPToolbarButtonInOverflow(toolbar, 5011));
  // The focus returns to the button that had it before narrowing, although entries of two menus
  // were chosen in between.
  EXPECT_EQ(focusedButton(toolbar), 5008);
}

}  // namespace
