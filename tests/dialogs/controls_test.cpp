/*
 * Drives the controls through the PP handle functions and then looks at the Qt widgets behind
 * them. Each test builds a dialog, adds controls by kind, id, rectangle and style, and checks
 * text, clicks, styling, fonts, colours or focus. Where clicks matter, an EventLog supplies the
 * dialog procedure and collects the command ids in arrival order. The dialog has to be opened with
 * that procedure before a click can show up in the log, and Activate comes before checks on
 * keyboard focus.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>

#include "compose/font.h"
#include "compose/surface.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "test_support.h"

namespace {

// The dialog is not opened here, so text has to be stored and read back on controls that have not
// been shown yet.
TEST(Controls, TextRoundTripsAsUtf8ForEveryKindThatShowsText) {
  struct Case {
    PPControlKind kind;
    int style;
    // Kept apart from the expected result because a multi-line box changes line ends: "one\ntwo\n"
    // goes in and "one\r\ntwo\r\n" comes out, while text that already has "\r\n" is not doubled.
    std::string set;
    std::string get;  // what reading it back gives
  };
  // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
  // and the "e" of the word would be read as one.
  const std::string umlauts = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5";  // "Grüße € 5"
  const std::string cjk = "\xE6\x97\xA5\xE6\x9C\xAC";                   // two ideographs
  const Case cases[] = {
      {PPControlKind::Label, 0, "<no filename specified>", "<no filename specified>"},
      {PPControlKind::Label, 0, umlauts, umlauts},
      {PPControlKind::TextBox, 0, umlauts, umlauts},
      {PPControlKind::TextBox, PPCtlMultiLine, "one\r\ntwo " + cjk, "one\r\ntwo " + cjk},
      {PPControlKind::TextBox, PPCtlMultiLine, "one\ntwo\n", "one\r\ntwo\r\n"},
      {PPControlKind::TextBox, PPCtlMultiLine, "a\xC2\xA0" "b", "a\xC2\xA0" "b"},  // no-break space kept
      {PPControlKind::PushButton, 0, "Save && Exit", "Save && Exit"},
      {PPControlKind::CheckBox, 0, cjk, cjk},
      {PPControlKind::Frame, 0, umlauts, umlauts},
      {PPControlKind::StatusBar, 0, cjk + ".txt", cjk + ".txt"},
  };
  ScopedDialog dialog(NewTestDialog());
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    PPHandle h = PPAddControl(c.kind, dialog, ++id, "", 10, 10, 200, 60, c.style);
    PPSetText(h, c.set);
    EXPECT_EQ(PPGetText(h), c.get);
  }
  // The same pair of calls works on the dialog handle, where the text is the window title.
  PPSetText(dialog, umlauts);
  EXPECT_EQ(PPGetText(dialog), umlauts);
  EXPECT_EQ(dialog.widget()->windowTitle(), QString::fromUtf8(umlauts.c_str()));
}

TEST(Controls, CheckBoxTicksItselfAndReportsTheClick) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  PPHandle box = PPAddControl(PPControlKind::CheckBox, dialog, 5054, "Show BG Image", 20, 95, 90, 20);
  PPOpenDialog(dialog, log.proc());
  EXPECT_EQ(PPGetCheck(box), 0);
  PPSetCheck(box, 1);
  EXPECT_EQ(PPGetCheck(box), 1);
  EXPECT_TRUE(log.commands().empty());  // setting the state sends nothing

  // The point lies near the left edge, where the tick box is drawn. The box was set to 1 above, so
  // one click takes it back to 0 and logs 5054 once.
  QTest::mouseClick(PPWidget(box), Qt::LeftButton, {}, QPoint(6, 10));
  EXPECT_EQ(PPGetCheck(box), 0);
  EXPECT_EQ(log.commands(), std::vector<int>{5054});
}

TEST(Controls, OnlyLabelsAndGraphicsThatReportClicksSendThem) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  // A label reports clicks when its style holds PPCtlNotify; the next label is added without a
  // style and has to stay silent.
  PPHandle swatch = PPAddControl(PPControlKind::Label, dialog, 5050, "", 20, 55, 15, 15,
                                 PPCtlBorder | PPCtlNotify);
  PPHandle quiet = PPAddControl(PPControlKind::Label, dialog, 5051, "Text Color", 40, 55, 90, 20);
  PPHandle view = PPAddControl(PPControlKind::Graphic, dialog, 5021, "", 0, 100, 300, 150);
  // Passing any style replaces the default of the kind. The graphic above takes the default and
  // reports clicks, while this one names PPCtlBorder alone and so loses the notification.
  PPHandle silentView =
      PPAddControl(PPControlKind::Graphic, dialog, 5099, "", 300, 100, 90, 150, PPCtlBorder);
  PPOpenDialog(dialog, log.proc());

  QTest::mouseClick(PPWidget(swatch), Qt::LeftButton, {}, QPoint(7, 7));
  QTest::mouseClick(PPWidget(quiet), Qt::LeftButton, {}, QPoint(7, 7));
  // The graphic is a scroll area, and the mouse lands on the page widget inside it, so the click
  // has to be sent there rather than to the outer widget.
  auto* page = static_cast<QScrollArea*>(PPWidget(view))->widget();
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseClick(static_cast<QScrollArea*>(PPWidget(silentView))->widget(), Qt::LeftButton, {},
                    QPoint(20, 20));
  // Four clicks give two commands, in click order: the swatch, then the first graphic.
  EXPECT_EQ(log.commands(), (std::vector<int>{5050, 5021}));
  for (const auto& e : log.of(PPEventKind::Command)) EXPECT_EQ(e.code, kPPClicked);
}

TEST(Controls, StylesChooseFrameAlignmentAndWrapping) {
  ScopedDialog dialog(NewTestDialog());
  // No style is given, so this box shows the defaults of its kind: a frame, left alignment and
  // focus by both Tab and click.
  auto* plain = qobject_cast<QLineEdit*>(
      PPWidget(PPAddControl(PPControlKind::TextBox, dialog, 1, "", 0, 0, 40, 20)));
  auto* margin = qobject_cast<QLineEdit*>(PPWidget(PPAddControl(
      PPControlKind::TextBox, dialog, 2, "", 0, 30, 40, 20, PPCtlBorder | PPCtlTabStop | PPCtlCentre,
      PPExClientEdge)));
  auto* page = qobject_cast<QLabel*>(PPWidget(PPAddControl(
      PPControlKind::Label, dialog, 3, "1", 175, 5, 25, 25, PPCtlBorder | PPCtlCentre | PPCtlVCentre | PPCtlNotify)));
  auto* host = qobject_cast<QPlainTextEdit*>(PPWidget(PPAddControl(
      PPControlKind::TextBox, dialog, 4, "", 10, 110, 250, 250,
      PPCtlMultiLine | PPCtlBorder | PPCtlVScroll | PPCtlTabStop | PPCtlWantReturn | PPCtlAutoVScroll)));
  // Differs from the default by naming a style without PPCtlBorder, which is what takes the frame
  // away.
  auto* borderless = qobject_cast<QLineEdit*>(
      PPWidget(PPAddControl(PPControlKind::TextBox, dialog, 5, "", 0, 60, 40, 20, PPCtlTabStop)));
  // qobject_cast gives null when a control is built from another widget class, so this stops the
  // test before the pointers are used below.
  ASSERT_TRUE(plain && margin && page && host && borderless);

  EXPECT_TRUE(plain->hasFrame());
  EXPECT_EQ(plain->focusPolicy(), Qt::StrongFocus);
  // The alignment also carries vertical bits; the mask leaves just the horizontal part to compare.
  EXPECT_EQ(plain->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(margin->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_FALSE(borderless->hasFrame());
  EXPECT_EQ(page->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(page->frameShape(), QFrame::Box);
  EXPECT_EQ(page->textFormat(), Qt::PlainText);
  // Lines wrap at the widget's width, so no horizontal bar is needed, and PPCtlVScroll keeps the
  // vertical one in view even with no text to scroll.
  EXPECT_EQ(host->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(host->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(host->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(Controls, FontColoursAndEnabledStateReachTheWidget) {
  ScopedDialog dialog(NewTestDialog());
  PPHandle swatch = PPAddControl(PPControlKind::Label, dialog, 5052, "", 20, 75, 15, 15,
                                 PPCtlBorder | PPCtlNotify);
  PPHandle field = PPAddControl(PPControlKind::TextBox, dialog, 5023, "1", 387, 5, 25, 25);
  PPOpenDialog(dialog, [](PPHandle, const PPDialogEvent&) { return 0; });

  {
    const PPFont bold("DejaVu Sans", 10, PPFontBold);
    PPSetControlFont(field, bold);
  }  // the control keeps the font after the font object has gone
  const QFont f = PPWidget(field)->font();
  EXPECT_EQ(f.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(f.pointSize(), 10);
  EXPECT_TRUE(f.bold());

  const int32_t teal = 0x00808000;  // 0x00BBGGRR: blue 0x80, green 0x80, red 0
  PPSetControlColours(swatch, 0, teal);
  // Grabbing renders the widget, so the colour is checked as painted. Pixel (7, 7) is the middle
  // of the 15 x 15 swatch, clear of its border.
  const QImage shown = PPWidget(swatch)->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(7, 7)), QColor(0, 0x80, 0x80));
  // Converting the painted colour back must give the number that was set, which ties both
  // directions of the red and blue swap together.
  EXPECT_EQ(PPBgrColour(QColor(shown.pixel(7, 7))), teal);

  EXPECT_TRUE(PPIsControlEnabled(field));
  PPEnableControl(field, false);
  EXPECT_FALSE(PPIsControlEnabled(field));
  EXPECT_FALSE(PPWidget(field)->isEnabled());
}

TEST(Controls, TabVisitsOnlyTheKindsThatAreTabStops) {
  EventLog log;
  ScopedDialog dialog(NewTestDialog());
  struct Case { PPControlKind kind; const char* caption; bool tabStop; };
  const Case cases[] = {
      {PPControlKind::PushButton, "Push", true},  {PPControlKind::ImageButton, "dlgtest", false},
      {PPControlKind::CheckBox, "Check", true},   {PPControlKind::TextBox, "text", true},
      {PPControlKind::ImageButton, "dlgtest", false}, {PPControlKind::Label, "label", false},
      {PPControlKind::PushButton, "Last", true},
  };
  std::vector<int> expected;
  int id = 100;
  // Ids run from 101 to 107, each control 30 pixels below the last. The tab stops among them are
  // 101, 103, 104 and 107.
  for (const Case& c : cases) {
    ++id;
    PPAddControl(c.kind, dialog, id, c.caption, 10, (id - 100) * 30, 80, 20);
    // Checks the default style separately from the real key presses below, so a failure tells
    // whether the style or the focus handling is off.
    EXPECT_EQ((PPDefaultControlStyle(c.kind) & PPCtlTabStop) != 0, c.tabStop) << id;
    if (c.tabStop) expected.push_back(id);
  }
  PPOpenDialog(dialog, log.proc());
  Activate(dialog);
  PPSetFocus(PPControl(dialog, expected.front()));
  std::vector<int> visited = {PPControlId(PPFocusedControl())};
  // The first stop already has the focus, so counting starts at 1 and three Tab presses reach the
  // other three.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    // The key goes to whichever widget holds the focus at that moment, since each press moves it
    // on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(PPControlId(PPFocusedControl()));
  }
  EXPECT_EQ(visited, expected);
  // An image button out of the tab order still answers a click.
  QTest::mouseClick(PPWidget(PPControl(dialog, 102)), Qt::LeftButton);
  // The log was not cleared, so this also shows that tabbing through the controls sent no
  // commands.
  EXPECT_EQ(log.commands(), std::vector<int>{102});
}

TEST(Controls, FocusMovesToTheControlAsked) {
  ScopedDialog dialog(NewTestDialog());
  PPHandle from = PPAddControl(PPControlKind::TextBox, dialog, 5023, "1", 10, 10, 40, 20);
  PPHandle view = PPAddControl(PPControlKind::Graphic, dialog, 5021, "", 0, 60, 400, 240);
  // Focus given during Init holds when the dialog shows.
  PPOpenDialog(dialog, [view](PPHandle, const PPDialogEvent& e) {
    // Init arrives before the window is visible, so the request has to outlast the showing and
    // activation of the dialog. Without it the focus could rest on the text box, which was added
    // first.
    if (e.kind == PPEventKind::Init) PPSetFocus(view);
    return 0;
  });
  Activate(dialog);
  EXPECT_EQ(PPFocusedControl(), view);
  PPSetFocus(from);
  EXPECT_EQ(PPFocusedControl(), from);
}

}  // namespace
