/*
 * Each test opens a real preview through its own PreviewFixture, acts on it, and checks the engine
 * state, the captions, the toolbar and menus, or the requests the fixture recorded. Most actions
 * go straight to the command handler; keys and context-menu events are sent to the Qt widgets
 * instead, and a few notifications go to the dialog, so that the routing is tested too. A popup
 * menu holds up the event that opens it, so whatever closes the menu has to be scheduled before
 * that event is sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "dialogs/menus.h"
#include "dialogs/toolbar.h"
#include "dialogs/user_feedback.h"
#include "engine/number_forms.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_menus.h"
#include "preview_fixture.h"

namespace {

// Closes the popup menu that opens next, noting where it opened.
struct MenuCatcher {
  // Tests only check this for null, as proof that a menu came up. Position and captions are copied
  // before the menu closes, so nothing needs to be read through the pointer later.
  QMenu* seen = nullptr;
  QPoint at;
  QStringList items;
  // Call this before the event that opens the menu. The tests read the results as soon as
  // sendEvent or PPSendDialogEvent returns, so the timer has to fire while the menu is still up
  // inside that call. Each call catches one menu; if none is up after 50 ms, nothing is recorded
  // and the test fails on its check of seen.
  void arm() {
    QTimer::singleShot(50, [this] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        seen = menu;
        at = menu->pos();
        for (QAction* a : menu->actions()) items << a->text();
        menu->close();
      }
    });
  }
};

TEST(PreviewDialog, TwoPagesThenTheLastAlone) {
  PreviewFixture f(pagedDocument(9), 2);
  ASSERT_EQ(f.run->engine.PPMaxPages, 9);
  // The page is set behind the dialog's back to begin on an even page. Next then goes from 4 to 5,
  // a step of one page even though two are shown.
  f.run->engine.PPCurrentPage = 4;
  f.command(PPIdNext);
  EXPECT_EQ(f.page(), 5) << "the left page is the current one";
  EXPECT_NE(f.caption().find("Page 5 of  9"), std::string::npos) << f.caption();
  const QSize view = f.viewSize();
  EXPECT_EQ(f.canvas(), QSize(view.width() * 2, view.height() * 2));
  // The right page is a copy of page 6 beside it: same rectangle, 20 pixels past the shadow.
  const PPPlacement& p = f.placement();
  const QImage& canvas = f.run->draw.pageView->canvas();
  // The offset of 30 is the 20 pixels of gap plus 10 for the shadow. The further 5 pixels right
  // and down put both samples inside the pages rather than on their edges.
  EXPECT_EQ(canvas.pixel(p.PPPreviewX0 + p.PPPreviewW + 30 + 5, p.PPPreviewY0 + 5),
            canvas.pixel(p.PPPreviewX0 + 5, p.PPPreviewY0 + 5));

  // With nine pages shown from page 9 on, there is no page 10 to put on the right, so the canvas
  // shrinks from twice the view to the view itself.
  f.command(PPIdLastPage);
  EXPECT_EQ(f.page(), 9);
  EXPECT_EQ(f.canvas(), view) << "one page, a canvas of the view's size";
}

TEST(PreviewDialog, LevelsOneAndTwoPlaceTheLeftPageAlike) {
  PreviewFixture f(pagedDocument(3), 1);
  // Taken as a copy: placement() returns a reference into the run, and the zoom command below
  // would change the values under it.
  const PPPlacement one = f.placement();
  // The zoom ids follow the levels, which start at 1, so the first id plus 1 selects level 2.
  f.command(PPIdZoomFirst + 1);
  const PPPlacement two = f.placement();
  EXPECT_EQ(one.PPPreviewX0, two.PPPreviewX0);
  EXPECT_EQ(one.PPPreviewY0, two.PPPreviewY0);
  EXPECT_EQ(one.PPPreviewW, two.PPPreviewW);
  EXPECT_EQ(one.PPPreviewH, two.PPPreviewH);
}

// Level 9 is the last one, so the first zoom command wraps round to 1 and the second goes on to 2.
// Ctrl+W then jumps from 2 straight to 7, the 100% level, where a further step of the cycle would
// have given 3.
TEST(PreviewDialog, ZoomCyclesAndCtrlWSelects100) {
  PreviewFixture f(pagedDocument(2), 9);
  PPHandle toolbar = f.control(PPIdToolbar);
  f.command(PPIdZoom);
  EXPECT_EQ(f.run->engine.settings.PPZoom, 1);
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, PPIdZoom), "Page");
  f.command(PPIdZoom);
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, PPIdZoom), "DualPage");
  EXPECT_TRUE(f.run->ui.zoomMenu->isChecked(PPIdZoomFirst + 1));

  QWidget* view = f.widget(PPIdPageView);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(f.run->engine.settings.PPZoom, 7);
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, PPIdZoom), "100%");
  for (int id = PPIdZoomFirst; id <= PPIdZoomLast; ++id)
    EXPECT_EQ(f.run->ui.zoomMenu->isChecked(id), id == PPIdZoom100) << id;
  EXPECT_EQ(PPToolbarButtonPosition(toolbar, PPIdZoom), 14);
}

// Menu items that show a check box, marked or empty.
std::vector<int> checkBoxItems(const PPPopupMenu& menu) {
  // Looping over the ids on the outside returns them in ascending order, whatever their order in
  // the menu, so the result can be compared with a plain vector. Only isCheckable counts: an item
  // with an unmarked box is listed as well, which is how the tests notice a box that should not be
  // there.
  std::vector<int> ids;
  for (int id = PPIdFirstButton; id <= 5143; ++id)
    for (QAction* a : menu.widget()->actions())
      if (a->isCheckable() && a->property("ppMenuId").toInt() == id) ids.push_back(id);
  return ids;
}

TEST(PreviewDialog, OnlyTheZoomInForceShowsACheckMark) {
  PreviewFixture f(pagedDocument(2), 5);
  const PPDialogState& ui = f.run->ui;
  EXPECT_EQ(checkBoxItems(*ui.zoomMenu), std::vector<int>{PPZoomId(5)});
  EXPECT_TRUE(checkBoxItems(*ui.pageMenu).empty());
  EXPECT_TRUE(checkBoxItems(*ui.editMenu).empty());
  // Toggles and sort modes of the page menu never show their state.
  for (int id : {PPIdLineNumbers, PPIdLeftJustify, PPIdSortAscending, PPIdZoom, PPIdZoom100}) {
    f.command(id);
    // The expected mark is worked out anew after each command, because PPIdZoom and PPIdZoom100 in
    // the list move the level away from the initial 5 while the other three leave it alone.
    EXPECT_EQ(checkBoxItems(*ui.zoomMenu), std::vector<int>{PPZoomId(f.run->engine.settings.PPZoom)})
        << id;
    EXPECT_TRUE(checkBoxItems(*ui.pageMenu).empty()) << id;
  }
  // Writing the setting directly bypasses the commands, so the menus have to be brought into line
  // by hand.
  f.run->engine.settings.PPZoom = 0;
  PPSyncToggleStates(*f.run);
  EXPECT_TRUE(checkBoxItems(*ui.zoomMenu).empty()) << "no level in force, no mark";
}

// The menu offers levels 1 to 9. A stored level of 12 must still open the preview, with an empty
// caption on the zoom button and no level marked.
TEST(PreviewDialog, ZoomOutsideItsLevels) {
  PreviewFixture f(pagedDocument(2), 12);
  EXPECT_EQ(PPToolbarButtonCaption(f.control(PPIdToolbar), PPIdZoom), "");
  for (int id = PPIdZoomFirst; id <= PPIdZoomLast; ++id)
    EXPECT_FALSE(f.run->ui.zoomMenu->isChecked(id));
}

TEST(PreviewDialog, ZoomArrowOpensTheMenuUnderTheButton) {
  PreviewFixture f(pagedDocument(2), 5);
  MenuCatcher menu;
  menu.arm();
  PPDialogEvent e;
  // This is the notification for the arrow part of the zoom button. It is sent directly, so the
  // test does not depend on where the arrow is drawn.
  e.kind = PPEventKind::Notify;
  e.notify = PPNotifyCode::DropDown;
  e.id = PPIdZoom;
  PPSendDialogEvent(f.dialog(), e);
  ASSERT_TRUE(menu.seen);
  const QRect button = PPToolbarButtonRect(f.control(PPIdToolbar), PPIdZoom);
  // The button's rectangle is in the dialog's client coordinates, while a popup's position is in
  // screen coordinates, hence the conversion.
  EXPECT_EQ(menu.at, PPClientToScreen(f.dialog(), button.bottomLeft()));
  EXPECT_EQ(menu.items.size(), 9);
  EXPECT_EQ(menu.items[1], "Dual Page");
  EXPECT_EQ(f.run->engine.settings.PPZoom, 5) << "the arrow alone changes nothing";
}

// A line edit has its own meaning for Ctrl+Left, Ctrl+Home and Ctrl+X: move the cursor, or cut.
// These must reach the preview as commands instead, and only Ctrl+C is left to the field.
TEST(PreviewDialog, AcceleratorsWinOverTheRangeFields) {
  PreviewFixture f(pagedDocument(4));
  auto* from = qobject_cast<QLineEdit*>(f.widget(PPIdFromField));
  ASSERT_TRUE(from);
  from->setFocus();
  // The selection is what Ctrl+C copies further down. It also shows that the field never saw
  // Ctrl+Left or Ctrl+Home, since either would have dropped the selection and left nothing to
  // copy.
  from->selectAll();
  f.command(PPIdLastPage);
  QTest::keyClick(from, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(f.page(), 3);
  QTest::keyClick(from, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(f.page(), 1);
  QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1") << "Ctrl+C still copies";
  EXPECT_EQ(from->text(), "1");
  // This has to be the last key, because it ends the dialog that the field belongs to.
  QTest::keyClick(from, Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(f.open()) << "Ctrl+X closes the preview";
}

TEST(PreviewDialog, SavePageImageProposesTheDocumentsNameWithThePage) {
  PreviewFixture f(pagedDocument(3));
  // The proposal drops the folder and the extension, then adds the current page and the new
  // extension: on page 2 this path gives "minutes of May-page-2.bmp".
  PPStoreText(f.run->engine.settings.PPFileName, "/home/me/minutes of May.txt");
  f.command(PPIdNext);
  for (int command : {PPIdSavePageBmp, PPIdSavePageJpg}) {
    // Cleared so that the count of one below applies to this command alone.
    f.asked.clear();
    f.command(command);  // the test's answer cancels
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].kind, PPDialogKind::SaveFile);
    EXPECT_EQ(f.asked[0].name, command == PPIdSavePageBmp ? "minutes of May-page-2.bmp"
                                                          : "minutes of May-page-2.jpg");
  }
}

TEST(PreviewDialog, RightClicksShowTheEditMenuOrThePageMenu) {
  PreviewFixture f(pagedDocument(2));
  MenuCatcher edit;
  edit.arm();
  QWidget* to = f.widget(PPIdToField);
  // The event carries the point twice, in the widget's coordinates and in the screen's. It is sent
  // directly because a simulated mouse click would not produce a context-menu event by itself.
  QContextMenuEvent onField(QContextMenuEvent::Mouse, QPoint(3, 3), to->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(to, &onField);
  ASSERT_TRUE(edit.seen);
  EXPECT_EQ(edit.items, (QStringList{"Copy", "Cut", "Paste", "Delete"}));
  EXPECT_TRUE(to->hasFocus());

  // A second catcher is needed, as the first would append these captions to those of the edit
  // menu.
  MenuCatcher page;
  page.arm();
  QWidget* view = f.widget(PPIdPageView);
  QContextMenuEvent onPage(QContextMenuEvent::Mouse, QPoint(40, 40),
                           view->mapToGlobal(QPoint(40, 40)));
  QApplication::sendEvent(view, &onPage);
  ASSERT_TRUE(page.seen);
  // The designed items (separators without a caption), then the submenu of
  // the commands that have no item of their own.
  const QStringList designed = {
      "Display First Page", "Display Last Page", "", "Prior Page", "Next Page", "",
      "Copy Page Image", "Save Page Image As BMP", "Save Page Image As JPG", "",
      "Copy Page Text", "Copy Document Text", "", "Sort Ascending", "Sort Descending",
      "Natural Order", "", "Left Justify", "Toggle Line Numbers", "", "Open File ...",
      "Sample Text ...", "", "Save As ...", "Open Saved File (External Client)"};
  // The 25 entries include the separators, which count as empty captions. Both this index and the
  // one below must move when an item is added to the designed part.
  EXPECT_EQ(page.items.mid(0, 25), designed);
  EXPECT_EQ(page.items.mid(25), (QStringList{"", "Commands"}));
  EXPECT_EQ(page.at, view->mapToGlobal(QPoint(40, 40)));
}

// Turning the header off sets its height to 0, yet the lines per page and the page count stay as
// they were, so the text does not shift between pages. Changing the orientation does paginate
// again.
TEST(PreviewDialog, BandsKeepThePaginationAndOrientationRedoesIt) {
  PreviewFixture f(numberedTextLines(200));
  const int32_t perPage = f.run->engine.metrics.PPLinesPerPage;
  const int32_t pages = f.run->engine.PPMaxPages;
  f.command(PPIdHeader);
  EXPECT_EQ(f.run->engine.settings.PPShowHeader, 0);
  EXPECT_EQ(f.run->engine.PPHeader, 0.0f);
  EXPECT_EQ(f.run->engine.metrics.PPLinesPerPage, perPage);
  EXPECT_EQ(f.run->engine.PPMaxPages, pages);
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdHeader), PPToolEnabled);

  f.command(PPIdOrientation);
  // Orientation 1 is portrait and shows the button pressed; 0 is landscape, shows it up and makes
  // the paper 11 wide. The second command returns to portrait.
  EXPECT_EQ(f.run->engine.settings.PPOrientation, 0);
  EXPECT_EQ(f.run->engine.settings.PPPaperWidth, 11.0f);
  EXPECT_NE(f.run->engine.metrics.PPLinesPerPage, perPage) << "landscape holds fewer lines";
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdOrientation), PPToolEnabled);
  f.command(PPIdOrientation);
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdOrientation),
            PPToolEnabled | PPToolPressed);
}

TEST(PreviewDialog, CaptionAndPageField) {
  PreviewFixture f(pagedDocument(12));
  f.command(PPIdEnd);
  const std::string caption = f.caption();
  const std::string tail = "Page 12 of  12";
  // This must stop the test on failure: sizes are unsigned, so for a shorter caption the
  // subtraction below would wrap round and substr would throw.
  ASSERT_GE(caption.size(), tail.size());
  EXPECT_EQ(caption.substr(caption.size() - tail.size()), tail);
  EXPECT_EQ(caption, "Folioscope   v5.12          Page 12 of  12");
  // The page field keeps a leading space before its number, whereas the From and To fields below
  // hold the bare digits.
  EXPECT_EQ(PPGetText(f.control(PPIdPageField)), " 12");
  f.command(PPIdNext);
  EXPECT_EQ(f.page(), 12) << "Next on the last page only beeps";
  f.command(PPIdHome);
  f.command(PPIdPrior);
  EXPECT_EQ(f.page(), 1);
  EXPECT_EQ(PPGetText(f.control(PPIdFromField)), "1");
  EXPECT_EQ(PPGetText(f.control(PPIdToField)), "1");
}

TEST(PreviewDialog, DragStaysWithinTheCanvas) {
  PreviewFixture f(pagedDocument(2), 9);
  PPCanvasView* view = f.run->draw.pageView;
  // Starting away from the corner leaves room to scroll in both directions. The origin is not
  // reset between the cases, so each drag goes on from where the one before ended.
  view->setScrollOrigin(QPoint(100, 100));
  struct Case { QPoint from, to; };
  // One ordinary drag, then two that run far past the canvas, to the left and upwards. The origin
  // must stop between 0 and the canvas size each time.
  for (auto c : {Case{{10, 55}, {500, 58}}, Case{{500, 55}, {-100000, 40}},
                 Case{{0, 50}, {0, -100000}}}) {
    PPDragStart(*f.run, c.from);
    PPDragMove(*f.run, c.to, PPKeyLButton);
    const QPoint o = view->scrollOrigin();
    EXPECT_GE(o.x(), 0);
    EXPECT_GE(o.y(), 0);
    EXPECT_LE(o.x(), view->canvasSize().width());
    EXPECT_LE(o.y(), view->canvasSize().height());
  }
  const QPoint before = view->scrollOrigin();
  // No end of drag was sent after the last case, so it is the missing button flag that makes this
  // move have no effect.
  PPDragMove(*f.run, QPoint(0, 0), 0);
  EXPECT_EQ(view->scrollOrigin(), before) << "no button held: no drag";
}

TEST(PreviewDialog, PropertiesTextFollowsItsTable) {
  PreviewFixture f(pagedDocument(3));
  const std::string text = PPPropertiesText(*f.run);
  const PPPlacement& p = f.placement();
  const auto& e = f.run->engine;
  auto n = [](int v) { return PPNumberText(v); };
  // Line counts, text width and placement are read from the run, since they come out of the
  // layout. Everything else is literal, including the tabs and the blank lines between groups. The
  // image paths begin with the fixture's program folder.
  const std::string expected =
      "\r\nPPMarginLeft \t 1\r\nPPMarginRight \t 1\r\nPPMarginTop \t 1\r\nPPMarginBottom \t 1"
      "\r\n"
      "\r\nPPDeadZoneLeft \t 0\r\nPPDeadZoneTop \t 0\r\nPPDeadZoneRight \t 0"
      "\r\nPPDeadZoneBottom \t 0"
      "\r\n"
      "\r\nPPHeader \t1.00\r\nPPFooter \t1.00"
      "\r\n"
      "\r\nPPHeaderImage \t/nonexistent/background/chess.jpg"
      "\r\nPPFooterImage \t/nonexistent/background/cowgirl.bmp"
      "\r\n"
      "\r\nPPScreenPPIx \t 96\r\nPPScreenPPIy \t 96\r\nPPPrinterPPIx \t 600"
      "\r\nPPPrinterPPIy \t 600"
      "\r\n"
      "\r\nPPMaxPages \t 3\r\nPPCurrentPage \t 1\r\nPPOrientation \t 1"
      "\r\nPPLinesPerPage \t" + n(e.metrics.PPLinesPerPage) +
      "\r\nPPMaxTextWidth \t" + n(e.metrics.PPMaxTextWidth) +
      "\r\n"
      "\r\nPPPreviewX0\t" + n(p.PPPreviewX0) + "\r\nPPPreviewY0\t" + n(p.PPPreviewY0) +
      "\r\nPPPreviewW\t" + n(p.PPPreviewW) + "\r\nPPPreviewH\t" + n(p.PPPreviewH);
  EXPECT_EQ(text, expected);
  f.command(PPIdProperties);
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Print Preview Properties");
  EXPECT_EQ(f.asked.back().text, expected);
}

TEST(PreviewDialog, ClosingReturnsThePositionSizeAndPageLines) {
  // Counted before the fixture exists and again after the inner block has destroyed it, so any
  // object the run fails to release shows up as a difference.
  const int objects = PPGraphicsObjectCount();
  {
    PreviewFixture f(pagedDocument(2));
    PPMoveDialog(f.dialog(), 40, 70);
    PPSetDialogClientSize(f.dialog(), 700, 450);
    QApplication::processEvents();
    // Read back after the move has been processed, because the window system may not put the
    // window at exactly 40, 70.
    const QPoint position = PPDialogPosition(f.dialog());
    const int perPage = f.run->engine.metrics.PPLinesPerPage;
    f.command(PPIdCancel);
    EXPECT_FALSE(f.open());
    // PPFinishPreviewRun writes into the settings it is given, so it gets a copy of those the run
    // started with.
    PPSettings back = f.settings;
    std::string text;
    PPFinishPreviewRun(back, text);
    EXPECT_EQ(back.PPDialogX, position.x());
    EXPECT_EQ(back.PPDialogY, position.y());
    EXPECT_EQ(back.PPDialogW, 700);
    EXPECT_EQ(back.PPDialogH, 450);
    // The marker line became the empty lines that fill page 1.
    std::vector<std::string> lines{"text of page 1"};
    lines.resize(static_cast<std::size_t>(perPage));
    lines.push_back("text of page 2");
    EXPECT_EQ(text, PPJoinLines(lines));
    EXPECT_EQ(PPReadText(back.PPPrinterName), kPPPdfPrinterName);
  }
  EXPECT_EQ(PPGraphicsObjectCount(), objects)
      << "the run's fonts, bitmaps, image list and printer ended";
}

TEST(PreviewDialog, TooltipsOnlyForToolbarCommands) {
  PreviewFixture f(pagedDocument(2));
  struct Case { int id; const char* tip; };
  for (auto c : {Case{PPIdPrinter, "Select Printer"}, {PPIdZoom, "Cycle Through All Zoom Settings"},
                 {PPIdCancel, "Close Print Preview Dialog"}, {PPIdPagePlaceholder, ""},
                 {PPIdRangePlaceholder, ""}, {5015, ""}, {PPIdToolbar, ""}}) {
    // The preset text tells an empty answer from no answer: ids up to PPIdLastButton overwrite it,
    // the placeholders with an empty string, while an id beyond them leaves it alone.
    std::string answer = "unchanged";
    PPDialogEvent e;
    e.kind = PPEventKind::Notify;
    e.notify = PPNotifyCode::TooltipText;
    e.id = c.id;
    e.text = &answer;
    PPSendDialogEvent(f.dialog(), e);
    EXPECT_EQ(answer, c.id <= PPIdLastButton ? std::string(c.tip) : std::string("unchanged")) << c.id;
  }
  // Only the enabled bit is tested; other state bits of the placeholder do not matter here.
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdPagePlaceholder) & PPToolEnabled, 0);
}

}  // namespace

namespace {

// The placeholders are toolbar buttons that reserve room for edit fields laid over them. If the
// two drift apart, a field covers some other button.
TEST(PreviewDialog, FieldsLieOverTheirPlaceholders) {
  PreviewFixture f(pagedDocument(2));
  PPHandle toolbar = f.control(PPIdToolbar);
  const QRect page = PPToolbarButtonRect(toolbar, PPIdPagePlaceholder);
  const QRect range = PPToolbarButtonRect(toolbar, PPIdRangePlaceholder);
  const QRect pageField = PPControlGeometry(f.control(PPIdPageField));
  const QRect from = PPControlGeometry(f.control(PPIdFromField));
  const QRect to = PPControlGeometry(f.control(PPIdToField));
  EXPECT_TRUE(page.contains(pageField)) << "page field over the \"Page\" placeholder";
  EXPECT_TRUE(range.contains(from));
  EXPECT_TRUE(range.contains(to));
  EXPECT_LT(from.right(), to.left());
  EXPECT_EQ(pageField.size(), QSize(25, 25));
  // They stay there when the zoom button's caption changes its width.
  f.command(PPIdZoomFirst + 1);
  // Both rectangles are asked for again, since the earlier ones date from before the caption went
  // from "100%" to "DualPage".
  EXPECT_TRUE(PPToolbarButtonRect(toolbar, PPIdRangePlaceholder)
                  .contains(PPControlGeometry(f.control(PPIdFromField))));
}

TEST(PreviewDialog, DocumentCommandsOfThePageMenu) {
  PreviewFixture f("first line\r\nsecond line");
  // The counter runs on across tests, so only the difference means anything.
  const int beeps = PPBeepCount();
  f.command(PPIdOpenSavedFile);
  EXPECT_EQ(PPBeepCount(), beeps + 1) << "nothing saved yet: a beep";
  EXPECT_TRUE(f.opened.empty());

  // The process id in the name keeps test processes running side by side from sharing the file.
  const std::string saved = testing::TempDir() + "preview-saved-" + std::to_string(getpid()) + ".txt";
  f.answer.path = saved;
  f.command(PPIdSaveAs);
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Save Displayed Text As");
  EXPECT_EQ(f.asked.back().defaultExtension, "txt");
  EXPECT_EQ(PPReadText(f.run->ui.PPLastSavedFile), saved);
  f.command(PPIdOpenSavedFile);
  ASSERT_EQ(f.opened.size(), 1u);
  EXPECT_EQ(f.opened[0], saved);

  // Open File reads the chosen file and keeps the page; a cancel changes nothing.
  { std::ofstream(saved, std::ios::binary) << "opened\nfrom disk\n"; }
  // The answer still names the saved file, so Open File is given that same path. The bare line
  // feeds on disk become carriage return and line feed pairs in the document.
  f.command(PPIdOpenFile);
  EXPECT_EQ(f.run->engine.PPDocText, "opened\r\nfrom disk\r\n");
  EXPECT_EQ(PPReadText(f.run->engine.settings.PPFileName), saved);
  f.answer.path.clear();
  f.command(PPIdOpenFile);
  EXPECT_EQ(f.run->engine.PPDocText, "opened\r\nfrom disk\r\n");
  std::remove(saved.c_str());

  f.command(PPIdSampleText);
  EXPECT_EQ(f.page(), 1);
  EXPECT_EQ(f.run->engine.PPDocText.substr(0, 27), std::string(27, ' '));
}

}  // namespace
