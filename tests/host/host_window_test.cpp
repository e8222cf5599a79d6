// The host window: start-up, controls, toolbar, resizing, samples and the
// options file.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstring>

#include "compose/font.h"
#include "dialogs/icons.h"
#include "engine/number_forms.h"
#include "host/host_samples.h"
#include "host/host_window.h"
#include "host_fixture.h"

namespace {

// The status bar text expected while no file is named: at a first start, and after a click on
// Sample even if a document was open before. A file that is named but missing shows its path
// instead.
constexpr const char* kNoName = "<no filename specified>";

TEST(HostWindow, FirstStartCreatesTempfilesAndTakesTheDefaults) {
  HostFixture f;
  // Checked before start(), because afterwards a folder made by the start couldn't be told from
  // one that was already there.
  ASSERT_FALSE(fs::exists(f.programFile("tempfiles")));
  f.start();
  EXPECT_TRUE(fs::is_directory(f.programFile("tempfiles")));

  PPHostContext context;
  context.programFolder = f.paths.programFolder;
  context.parentWindow = f.host->window;
  // The context carries the host's own folder and window, so that settings derived from them match
  // the host's record.
  const PPSettings defaults = PPDefaultSettings(context);
  // The comparison is of bytes, so any padding and whatever follows the end of a stored text count
  // too. Both records must be filled the same way, not just hold equal values.
  EXPECT_EQ(std::memcmp(&defaults, &f.host->HostSettings, sizeof defaults), 0)
      << "defaults with the quiet range 1 to 2 and no file name";

  EXPECT_EQ(PPDialogPosition(f.host->window), QPoint(100, 100));
  EXPECT_EQ(PPDialogClientSize(f.host->window), QSize(500, 400));
  EXPECT_EQ(PPGetText(f.host->window), "Folioscope Demo  v5.12");
  EXPECT_EQ(PPWidget(f.host->window)->windowIcon().pixmap(24, 24).toImage(),
            PPIcon("logo").pixmap(24, 24).toImage());
  EXPECT_EQ(f.textBox(), HostSampleText(0));
  EXPECT_EQ(f.statusText(), kNoName);
  EXPECT_EQ(f.host->HostSampleNumber, 0);
  EXPECT_EQ(f.host->HostAutoPreview, 0);
  // Equality with the enabled flag alone also proves that the button isn't pressed.
  EXPECT_EQ(PPToolbarButtonState(f.control(HostIdToolbar), HostIdAutoPreview), PPToolEnabled);
  EXPECT_FALSE(f.previewedAtStart) << "the preview doesn't open by itself";
  auto* box = qobject_cast<QPlainTextEdit*>(PPWidget(f.control(HostIdTextBox)));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->textCursor().hasSelection());
}

TEST(HostWindow, ControlsLieWhereTheyBelongWithTheirTextsAndFont) {
  HostFixture f;
  f.start();
  struct Case { int id; QRect rect; const char* text; };
  // At 500 by 400 the text box keeps 10 pixels free on either side (500 - 20 = 480) and 30 below
  // it (400 - 110 - 30 = 260).
  const Case cases[] = {
      {HostIdSampleLabel, {10, 90, 110, 20}, "Sample Text:"},
      {HostIdTextBox, {10, 110, 480, 260}, nullptr},  // sized to the 500 by 400 client area
      {HostIdRangeLabel, {10, 60, 110, 20}, "Quiet Print Range:"},
      {HostIdQuietFrom, {130, 60, 30, 20}, "1"},
      {HostIdQuietTo, {170, 60, 30, 20}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(PPControlGeometry(f.control(c.id)), c.rect);
    if (c.text) {
      EXPECT_EQ(f.text(c.id), c.text);
    }
  }
  // qobject_cast gives null for a widget of another class, so these casts check which kind of
  // control was made.
  EXPECT_NE(qobject_cast<QLabel*>(PPWidget(f.control(HostIdSampleLabel))), nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(PPWidget(f.control(HostIdQuietFrom))), nullptr);
  auto* box = qobject_cast<QPlainTextEdit*>(PPWidget(f.control(HostIdTextBox)));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth) << "long lines wrap";
  EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  // The toolbar along the top, above the range fields; the status bar along the bottom.
  const QRect bar = PPControlGeometry(f.control(HostIdToolbar));
  EXPECT_EQ(bar.top(), 0);
  EXPECT_EQ(bar.width(), 500);
  EXPECT_LE(bar.bottom(), 60);
  const QRect status = PPControlGeometry(f.control(HostIdStatusBar));
  // QRect::bottom() is the last row inside the rectangle, hence 399 in a client area 400 high. The
  // text box takes rows 110 to 369, so the status bar may begin at 370.
  EXPECT_EQ(status.bottom(), 399);
  EXPECT_GE(status.top(), 370) << "below the text box";

  // The loop counts through the ids, so each number from the toolbar's to the sample label's must
  // belong to a control: the widget is used without a null check.
  for (int id = HostIdToolbar; id <= HostIdSampleLabel; ++id) {
    const QFont font = PPWidget(f.control(id))->font();
    // QFont::family() gives the family asked for, not the one found for it, so this holds on a
    // machine without Tahoma.
    EXPECT_EQ(font.family(), "Tahoma") << id;
    EXPECT_EQ(font.pointSizeF(), 10.0) << id;
    EXPECT_FALSE(font.bold()) << id;
  }
}

// Where the caret stands at `position` of the text box, from its line's start.
qreal caretFromLineStart(QPlainTextEdit* box, int position) {
  QTextCursor at(box->document());
  at.setPosition(position);
  QTextCursor start = at;
  start.movePosition(QTextCursor::StartOfBlock);
  // Taking the difference removes the document margin and any scrolling, which shift both carets
  // alike.
  return box->cursorRect(at).x() - box->cursorRect(start).x();
}

TEST(HostWindow, TheTextBoxSetsTabsEveryEightBlanksAsThePageDoes) {
  HostFixture f;
  f.start();
  auto* box = qobject_cast<QPlainTextEdit*>(PPWidget(f.control(HostIdTextBox)));
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* line;
    int position;  // of the character after the tabs, in the line
    int blanks;    // where it stands, in blanks of the box's font
  };
  // Stops lie at multiples of eight blanks, and a tab goes to the next one. "ab" is narrower than
  // eight blanks, so the tab after it ends at 8 and not at 2 + 8, while two tabs in a row reach
  // 16.
  const Case cases[] = {
      {"\tx", 1, 8},
      {"ab\tx", 3, 8},
      {"\t\tx", 2, 16},
  };
  for (int points : {10, 16}) {  // the host's font, and a larger one given later
    SCOPED_TRACE(points);
    // The tab distance has to follow a font set later. A distance in pixels worked out once, when
    // the box was made, would fail in the round with 16 points.
    PPSetControlFont(f.control(HostIdTextBox), PPFont("Tahoma", points, 0));
    const qreal blank = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' '));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.blanks);
      PPSetText(f.control(HostIdTextBox), c.line);
      // cursorRect() works in whole pixels while the blank's width is fractional, hence the
      // tolerance of one pixel.
      EXPECT_NEAR(caretFromLineStart(box, c.position), c.blanks * blank, 1.0);
    }
  }
}

TEST(HostWindow, ToolbarButtonsInOrderWithTheirTooltips) {
  HostFixture f;
  f.start();
  const PPHandle bar = f.control(HostIdToolbar);
  struct Case { int id; const char* caption; const char* icon; const char* tooltip; bool stays; };
  // The order here is the order on the toolbar. The entry with id 0 has no caption, so only its
  // position and id are checked. `stays` marks the button that remains pressed after a click.
  const Case cases[] = {
      {HostIdOpen, "Open", "mopen", "Open New Files", false},
      {HostIdPreview, "Preview", "logo", "Display Print Preview Dialog", false},
      {HostIdQuiet, "Quiet", "mquiet", "Print Page Range Without Displaying Print Preview Dialog",
       false},
      {HostIdSample, "Sample", "msample", "Cycle Through 3 Different Text Samples", false},
      {0, nullptr, nullptr, nullptr, false},
      {HostIdAutoPreview, "AutoPreview", "mauto", "Open Folioscope Automatically When App Starts",
       true},
      {HostIdHelp, "Help", "mhelp", "Open Online Help Page", false},
  };
  // QIcon has no comparison of its own, so both icons are drawn at the same size and their images
  // compared.
  auto pixels = [](const QIcon& icon) { return icon.pixmap(24, 24).toImage(); };
  ASSERT_EQ(PPToolbarButtonCount(bar), 7);
  for (int position = 0; position < 7; ++position) {
    const Case& c = cases[position];
    SCOPED_TRACE(position);
    EXPECT_EQ(PPToolbarButtonId(bar, position), c.id);
    if (!c.caption) continue;
    EXPECT_EQ(PPToolbarButtonCaption(bar, c.id), c.caption);
    QToolButton* b = f.button(c.id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    ASSERT_FALSE(PPIcon(c.icon).isNull()) << c.icon << " is carried";
    EXPECT_EQ(pixels(b->icon()), pixels(PPIcon(c.icon))) << c.icon;
    EXPECT_EQ(f.tooltip(c.id), c.tooltip);
    if (c.id == HostIdOpen || c.id == HostIdHelp || c.id == HostIdAutoPreview) {
      f.click(c.id);  // commands that open nothing modal here
      // The fixture is new, so AutoPreview starts released and this one click leaves it pressed.
      // The others must come back to enabled alone.
      EXPECT_EQ(PPToolbarButtonState(bar, c.id), PPToolEnabled | (c.stays ? PPToolPressed : 0));
    }
  }
  for (int other : {500, 506, 513, 5007}) EXPECT_EQ(f.tooltip(other), "kept") << other;
}

TEST(HostWindow, TheTextBoxFollowsTheClientArea) {
  HostFixture f;
  f.start();
  struct Case { int w, h; QRect box; };
  // The box gets the client width less 20 and the height less 140: 600 by 500 gives 580 by 360.
  // For 15 by 100 that would be -5 by -40, and both are held at 0.
  for (auto c : {Case{600, 500, {10, 110, 580, 360}}, Case{300, 200, {10, 110, 280, 60}},
                 Case{15, 100, {10, 110, 0, 0}}}) {
    PPSetDialogClientSize(f.host->window, c.w, c.h);
    QApplication::processEvents();
    EXPECT_EQ(PPControlGeometry(f.control(HostIdTextBox)), c.box) << c.w << "x" << c.h;
  }
}

TEST(HostWindow, SampleCyclesThroughTheFourDocumentsWithoutAFileName) {
  HostFixture f;
  const fs::path doc = f.programFile("doc.txt");
  writeFile(doc, "a document\n");
  f.writeOptions("[All]\nFileName=" + doc.string() + "\n");
  f.start();
  EXPECT_EQ(f.textBox(), "a document\r\n");
  EXPECT_EQ(f.statusText(), doc.string());
  // The sample number is 0 even while the file is shown, so the first click goes to sample 1.
  // Sample 0 comes up only after 3, when the cycle wraps.
  for (int expected : {1, 2, 3, 0, 1}) {
    f.click(HostIdSample);
    EXPECT_EQ(f.host->HostSampleNumber, expected);
    EXPECT_EQ(f.textBox(), HostSampleText(expected)) << expected;
    EXPECT_EQ(f.host->HostFileName, "");
    EXPECT_EQ(f.statusText(), kNoName);
  }
}

TEST(HostWindow, SampleNumberOutsideTheFourStartsEmpty) {
  struct Case { int start; std::vector<std::string> after; };
  // From 7 one click leads back to sample 0. From -2 the count goes up by one: -1 is still outside
  // and shows nothing, then come samples 0 and 1.
  const Case cases[] = {
      {7, {HostSampleText(0)}},
      {-2, {"", HostSampleText(0), HostSampleText(1)}},
  };
  for (const Case& c : cases) {
    HostFixture f;
    f.writeOptions("[All]\nSampleNumber=" + PPNumberText(c.start) + "\n");
    f.start();
    EXPECT_EQ(f.textBox(), "") << c.start;
    for (const std::string& text : c.after) {
      f.click(HostIdSample);
      EXPECT_EQ(f.textBox(), text) << c.start;
    }
  }
}

TEST(HostWindow, AMissingFileShowsTheSampleAndStillNamesTheFile) {
  HostFixture f;
  const std::string missing = f.programFile("gone.txt").string();
  // The blank before the 2 matters: the host writes its numbers with one after the equals sign, so
  // it must be able to read them that way.
  f.writeOptions("[All]\nFileName=" + missing + "\nSampleNumber= 2\n");
  f.start();
  // The fallback is the sample that the options name, not simply the first one.
  EXPECT_EQ(f.textBox(), HostSampleText(2));
  EXPECT_EQ(f.statusText(), missing);
  EXPECT_EQ(f.host->HostFileName, missing);
}

TEST(HostWindow, AFileIsReadAsUtf8OrWindows1252WithLineFeedsMadeCrLf) {
  struct Case { std::string bytes; std::string shown; };
  // A bare line feed gains a carriage return, an existing pair isn't doubled, and a last line
  // without an ending gets none. In the second case E9 followed by a blank isn't valid UTF-8, so
  // the bytes are taken as Windows-1252. C3 A4 is valid and stays one character. Results are
  // compared as UTF-8.
  const Case cases[] = {
      {"one\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
      {"caf\xE9 \x93quoted\x94\n", "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\r\n"},
      {"\xC3\xA4 stays", "\xC3\xA4 stays"},
  };
  for (const Case& c : cases) {
    HostFixture f;
    const fs::path doc = f.programFile("doc.txt");
    writeFile(doc, c.bytes);
    f.writeOptions("[All]\nFileName=" + doc.string() + "\n");
    f.start();
    EXPECT_EQ(f.textBox(), c.shown);
  }
}

TEST(HostWindow, QuietRangeFieldsAreReadAsNumbers) {
  HostFixture f;
  f.start();
  struct Case { const char* from; const char* to; int32_t quietFrom, quietTo; };
  // The number at the start of the field counts and reading stops at the first character that
  // doesn't fit: "4.5" gives 4 and "12pages" gives 12. Without a leading number the result is 0,
  // and a negative one is kept as it is.
  for (auto c : {Case{"abc", "x2", 0, 0}, Case{" 3", "4.5", 3, 4}, Case{"2.5", "-7", 2, -7},
                 Case{"", "12pages", 0, 12}}) {
    PPSetText(f.control(HostIdQuietFrom), c.from);
    PPSetText(f.control(HostIdQuietTo), c.to);
    // Set to something other than 0, so that the check below proves that HostUpdateSettings resets
    // it.
    f.host->HostSettings.PPQuietMode = 5;
    PPSetText(f.control(HostIdTextBox), "typed text");
    HostUpdateSettings(*f.host);
    EXPECT_EQ(f.host->HostSettings.PPQuietFrom, c.quietFrom) << c.from;
    EXPECT_EQ(f.host->HostSettings.PPQuietTo, c.quietTo) << c.to;
    EXPECT_EQ(f.host->HostSettings.PPQuietMode, 0);
    EXPECT_EQ(f.host->HostSettings.PPParentWindow, f.host->window);
    EXPECT_EQ(f.host->HostText, "typed text");
  }
}

TEST(HostWindow, ExitWritesTheOptionsAndTheNextStartRestoresThem) {
  HostFixture f;
  f.start();
  // Position and size differ from the defaults of 100, 100 and 500 by 400, so a restart that
  // ignored the file would be noticed.
  PPMoveDialog(f.host->window, 120, 130);
  PPSetDialogClientSize(f.host->window, 610, 420);
  f.click(HostIdSample);
  f.click(HostIdAutoPreview);
  EXPECT_EQ(f.host->HostAutoPreview, 1);
  f.close();
  // The whole file is compared, so the order of the keys counts, as does the blank that numbers
  // have after the equals sign and the file name doesn't.
  EXPECT_EQ(readFile(f.optionsFile()),
            "[All]\nLeft= 120\nTop= 130\nWidth= 610\nHeight= 420\nFileName=\n"
            "AutoPreview= 1\nSampleNumber= 1\n");

  // This has to be in place before start(), because with AutoPreview saved as 1 that start opens
  // the preview by itself.
  f.writePdfPrinterSettings();
  f.start();
  EXPECT_TRUE(f.previewedAtStart) << "AutoPreview opens the preview once the window runs";
  EXPECT_EQ(PPDialogPosition(f.host->window), QPoint(120, 130));
  EXPECT_EQ(PPDialogClientSize(f.host->window), QSize(610, 420));
  EXPECT_EQ(f.textBox(), HostSampleText(1));
  EXPECT_EQ(PPToolbarButtonState(f.control(HostIdToolbar), HostIdAutoPreview),
            PPToolEnabled | PPToolPressed);
  // One click must release the restored button, which shows that the host's value and the button's
  // state came back in step.
  f.click(HostIdAutoPreview);
  EXPECT_EQ(f.host->HostAutoPreview, 0);
  EXPECT_EQ(PPToolbarButtonState(f.control(HostIdToolbar), HostIdAutoPreview), PPToolEnabled);
}

TEST(HostWindow, ExitingMaximizedOrMinimizedKeepsThePreviousPlacement) {
  for (bool maximized : {true, false}) {
    HostFixture f;
    // The comment line and the [Keep] section aren't the host's own. They must survive the
    // rewriting, with the missing keys added at the end of [All] and not at the end of the file.
    f.writeOptions("; mine\n[All]\nLeft= 33\nTop= 44\nWidth= 520\nHeight= 410\n[Keep]\nA=1\n");
    f.start();
    // This move must not reach the file: leaving while maximized or minimized keeps the 33, 44
    // that was read, not the last normal position.
    PPMoveDialog(f.host->window, 5, 6);
    QWidget* w = PPWidget(f.host->window);
    if (maximized)
      w->showMaximized();
    else
      w->showMinimized();
    QApplication::processEvents();
    // Changes a value other than the placement, to show that the remaining options are still
    // written in this state.
    f.click(HostIdSample);
    f.close();
    EXPECT_EQ(readFile(f.optionsFile()),
              "; mine\n[All]\nLeft= 33\nTop= 44\nWidth= 520\nHeight= 410\nFileName=\n"
              "AutoPreview= 0\nSampleNumber= 1\n[Keep]\nA=1\n")
        << (maximized ? "maximized" : "minimized");
  }
}

TEST(HostWindow, AbsurdSizesInTheOptionsStayWithinTheScreen) {
  HostFixture f;
  // The width is too large for 32 bits and the height is negative, so both the reading of the
  // number and the limiting of the size are tried.
  f.writeOptions("[All]\nWidth=99999999999\nHeight=-5\n");
  f.start();
  const QSize size = PPDialogClientSize(f.host->window);
  EXPECT_LE(size.width(), QGuiApplication::primaryScreen()->virtualSize().width());
  EXPECT_GE(size.height(), 1);
}

TEST(HostWindow, APlacementOffTheScreenInTheOptionsOpensOnIt) {
  HostFixture f;
  f.writeOptions("[All]\nLeft=-100000\nTop=99999999\nWidth=0\nHeight=99999999999\n");
  f.start();
  QWidget* w = PPWidget(f.host->window);
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  // The frame is measured, not the client area, so the title bar must lie within the usable part
  // of the screen as well.
  EXPECT_TRUE(desktop.contains(w->frameGeometry()));
  EXPECT_GE(PPDialogClientSize(f.host->window).width(), 400);
}

TEST(HostWindow, TheTextBoxHasTheFocusFirstAndTabGoesRoundTheControls) {
  HostFixture f;
  f.start();
  QWidget* w = PPWidget(f.host->window);
  w->activateWindow();
  // Only an active window has a focus widget. Without this wait the key presses below could be
  // sent to a null widget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(PPFocusedControl(), f.control(HostIdTextBox));
  // The toolbar is one stop, after the range fields, on its first button.
  const std::vector<int> order = {HostIdQuietFrom, HostIdQuietTo, HostIdToolbar, HostIdTextBox};
  for (int id : order) {
    // The focus widget is asked for anew at each step, since every Tab moves it. The last stop is
    // the text box again, which closes the circle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(PPFocusedControl(), f.control(id)) << id;
  }
  // Back on the toolbar: Open, Preview, Quiet, then Sample, pressed by Space.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  for (int step = 0; step < 3; ++step) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  // Sample 1 in place of sample 0 proves that three steps to the right reached the Sample button
  // and that Space worked it like a click.
  EXPECT_EQ(f.textBox(), HostSampleText(1));
}

TEST(HostWindow, RegainingTheFocusLeavesNothingSelected) {
  HostFixture f;
  f.start();
  QWidget* w = PPWidget(f.host->window);
  auto* box = qobject_cast<QPlainTextEdit*>(PPWidget(f.control(HostIdTextBox)));
  ASSERT_NE(box, nullptr);
  box->selectAll();
  // Without a selection to begin with, the final check would pass whatever the window did.
  ASSERT_TRUE(box->textCursor().hasSelection());
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  EXPECT_FALSE(box->textCursor().hasSelection());
}

TEST(HostWindow, HelpOpensTheHelpAddress) {
  HostFixture f;
  f.start();
  f.click(HostIdHelp);
  // Comparing the whole list also proves that one click opens the address just once.
  EXPECT_EQ(f.opened, std::vector<std::string>{PPHelpAddress()});
}

}  // namespace
