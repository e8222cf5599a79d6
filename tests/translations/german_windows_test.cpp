// The windows of a program started under a German locale speak German: the
// preview's title, toolbar, tooltips and menus with their key hints, its
// boxes and file dialogs, the print dialog, the page setup's question in a
// real message box with Qt's own buttons, and the host window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/choice_controls.h"
#include "dialogs/modal_answer.h"
#include "dialogs/printer_dialog.h"
#include "dialogs/toolbar.h"
#include "engine/version.h"
#include "host/host_fixture.h"
#include "page_setup/setup_fixture.h"
#include "preview_dialog/preview_layout.h"
#include "preview_dialog/window_keys.h"

namespace {

// Separators are left out, so an index into the result counts only real items; a submenu appears
// by its own caption.
std::vector<std::string> captions(const QMenu* menu) {
  std::vector<std::string> texts;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  return texts;
}

// Gives the first item whose text matches exactly, or null, so callers check it before use.
const QAction* itemNamed(const QMenu* menu, const char* caption) {
  for (const QAction* a : menu->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

TEST(GermanWindows, ThePreviewsTitleToolbarAndTooltips) {
  PreviewFixture f(pagedDocument(2));
  EXPECT_EQ(f.caption(), std::string("Folioscope   v") + kPPVersion + "          Seite 1 von  2");
  // The captions are those shown before any command is sent; the zoom button shows its current
  // choice, 100 %, instead of a fixed word.
  const std::pair<int, const char*> buttons[] = {
      {PPIdPrinter, "Drucker"},      {PPIdSettings, "Einrichten"}, {PPIdHome, "Anfang"},
      {PPIdPrior, "Zurück"},         {PPIdNext, "Weiter"},         {PPIdEnd, "Ende"},
      {PPIdPrintAll, "Alle"},        {PPIdPrintPage, "Seite"},     {PPIdPrintRange, "Bereich"},
      {PPIdZoom, "100 %"},           {PPIdOrientation, "Hochformat"},
      {PPIdHeader, "Kopfzeile"},     {PPIdFooter, "Fußzeile"},     {PPIdMargins, "Ränder"},
      {PPIdWordWrap, "Umbruch"},     {PPIdHelp, "Hilfe"},          {PPIdCancel, "Abbrechen"},
      {PPIdPagePlaceholder, "Seite"}, {PPIdRangePlaceholder, "Von      Bis   "},
  };
  const PPHandle toolbar = f.control(PPIdToolbar);
  for (const auto& [id, caption] : buttons) EXPECT_EQ(PPToolbarButtonCaption(toolbar, id), caption);
  // The second zoom choice, Doppelseite, which the button then takes as its caption.
  f.command(PPIdZoomFirst + 1);
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, PPIdZoom), "Doppelseite");

  // The tooltip the toolbar asks the dialog for.
  std::string tip;
  // Built by hand in place of hovering over the button; the dialog writes its answer through the
  // text pointer, so tip is filled once the call returns.
  PPDialogEvent ask;
  ask.kind = PPEventKind::Notify;
  ask.notify = PPNotifyCode::TooltipText;
  ask.id = PPIdOrientation;
  ask.text = &tip;
  PPSendDialogEvent(f.dialog(), ask);
  EXPECT_EQ(tip, "Zwischen Hoch- und Querformat wechseln");
}

TEST(GermanWindows, ThePreviewsMenusWithTheirKeyHints) {
  PreviewFixture f(pagedDocument(2));
  const QMenu* page = f.run->ui.pageMenu->widget();
  const std::vector<std::string> items = captions(page);
  // Guards the fixed indexes below, the highest of which is 2.
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], "Erste Seite anzeigen");
  EXPECT_EQ(items[2], "Vorige Seite");
  const QAction* first = itemNamed(page, "Erste Seite anzeigen");
  ASSERT_NE(first, nullptr);
  // The native form takes the key names from Qt's own translation, so this also shows that Qt's
  // German texts are loaded; the portable form would read Ctrl+Home.
  EXPECT_EQ(first->shortcut().toString(QKeySequence::NativeText).toStdString(), "Strg+Pos1");
  EXPECT_NE(itemNamed(page, "Speichern unter ..."), nullptr);

  const QAction* commands = itemNamed(page, "Befehle");
  // The submenu hangs on its item, so both the item and its menu must be there before the menu is
  // read.
  ASSERT_TRUE(commands && commands->menu());
  EXPECT_EQ(captions(commands->menu()).front(), "Drucker auswählen");
  const QAction* zoom = itemNamed(commands->menu(), "Zoom");
  ASSERT_TRUE(zoom && zoom->menu());
  // The whole list is compared, so a choice added, dropped or moved fails here too.
  EXPECT_EQ(captions(zoom->menu()),
            (std::vector<std::string>{"Seite", "Doppelseite", "Breite", "25 %", "50 %", "75 %",
                                      "100 %", "200 %", "400 %"}));
  EXPECT_EQ(captions(f.run->ui.editMenu->widget()),
            (std::vector<std::string>{"Kopieren", "Ausschneiden", "Einfügen", "Löschen"}));
}

TEST(GermanWindows, TheOverflowMenuOfANarrowPreview) {
  PreviewFixture f(pagedDocument(2));
  ActivatePreview(f);
  // At this width the toolbar cannot show all its buttons, and the rest move into the menu of the
  // overflow button.
  ResizePreview(f, 420, 300);
  QToolButton* more = OverflowButton(f);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->accessibleName().toStdString(), "Weitere");
  std::vector<std::string> shown;
  // Set up before the click, since it reads the menu that the click opens and closes it again.
  WhenMenuShown([&shown](QMenu* menu) {
    shown = captions(menu);
    menu->close();
  });
  QTest::mouseClick(more, Qt::LeftButton);
  AwaitNoPopup();
  // Still empty if the menu never came up or held no items; back() needs at least one.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Abbrechen");
}

// The fixture records each box or file dialog asked for in f.asked instead of showing it, and
// f.answer is the reply, so every command below is followed by a check of the count.
TEST(GermanWindows, ThePreviewsBoxesAndFileDialogs) {
  PreviewFixture f(pagedDocument(2));
  f.command(PPIdSavePageBmp);
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].title, "Seite als BMP speichern");
  ASSERT_EQ(f.asked[0].filters.size(), 1u);
  EXPECT_EQ(f.asked[0].filters[0].description, "BMP-Bild (*.bmp)");

  f.command(PPIdOpenFile);
  ASSERT_EQ(f.asked.size(), 2u);
  EXPECT_EQ(f.asked[1].title, "Textdatei öffnen");
  // rfind from position 0 gives 0 only if the text begins with the prefix; the file patterns after
  // the parenthesis are left open.
  EXPECT_EQ(f.asked[1].filters[0].description.rfind("Textdateien (", 0), 0u);

  f.command(PPIdProperties);
  ASSERT_EQ(f.asked.size(), 3u);
  EXPECT_EQ(f.asked[2].title, "Eigenschaften der Seitenansicht");

  // A text that cannot be written says so.
  f.answer.path = testing::TempDir() + "no-such-folder/saved.txt";
  f.command(PPIdSaveAs);
  // One command adds two entries: the file dialog at 3, then the message about the failed write at
  // 4. The folder in the answered path does not exist, so the file cannot be opened.
  ASSERT_EQ(f.asked.size(), 5u);
  EXPECT_EQ(f.asked[4].title, "Speichern unter ...");
  // Only the beginning is compared, as the reason after the colon comes from the system.
  EXPECT_EQ(f.asked[4].text.rfind("Schreiben von " + f.answer.path + " nicht möglich: ", 0), 0u)
      << f.asked[4].text;
}

TEST(GermanWindows, ThePrintDialog) {
  PreviewFixture f;
  // Copied out while the dialog is open, because its controls cannot be read after it has closed.
  std::string title, select, cancel, note;
  std::vector<std::string> header, names, states, sides;
  // Registered before the dialog is opened, because PPPrintDialog returns only once the dialog has
  // closed; reject() at the end closes it.
  AnswerWhenShown<QDialog>([&](QDialog* d) {
    const PPHandle dialog = PPHandleOf(d);
    title = PPGetText(dialog);
    select = PPGetText(PPControl(dialog, kPPIdOk));
    cancel = PPGetText(PPControl(dialog, kPPIdCancel));
    note = PPGetText(PPControl(dialog, PPIdPrintNote));
    const PPHandle list = PPControl(dialog, PPIdPrinterList);
    // Column 0 holds the printer's name and column 1 its state, so the two lists match row by row.
    for (int r = 0; r < PPListRowCount(list); ++r) {
      names.push_back(PPListCell(list, r, 0));
      states.push_back(PPListCell(list, r, 1));
    }
    const PPHandle sided = PPControl(dialog, PPIdSidesChoice);
    for (int i = 0; i < PPComboCount(sided); ++i) sides.push_back(PPComboItem(sided, i));
    d->reject();
  });
  PPPrintChoice current;
  current.printer = "Capture";
  // The empty responder takes the place of the fixture's recorder until the end of the test, so a
  // real dialog comes up for the handler above.
  const PPDialogResponderScope realDialogs{{}};
  (void)PPPrintDialog(f.dialog(), current);
  EXPECT_EQ(title, "Drucker");
  EXPECT_EQ(select, "Auswählen");
  EXPECT_EQ(cancel, "Abbrechen");
  EXPECT_EQ(note, "Gedruckt werden die Seiten von „Von“ bis „Bis“ der Seitenansicht.");
  // The default printer carries the mark (Standard); the printer names themselves are not
  // translated.
  EXPECT_EQ(names, (std::vector<std::string>{"Capture (Standard)", "Rejecting", "PDF File"}));
  EXPECT_EQ(states, (std::vector<std::string>{"Bereit", "Bereit, nimmt keine Aufträge an",
                                              "Bereit"}));
  ASSERT_FALSE(sides.empty());
  EXPECT_EQ(sides.front(), "Einseitig");
}

// Closing the setup with an unsaved change asks in a real QMessageBox, whose Yes, No and Cancel
// texts come from Qt's translation and not from the program's.
TEST(GermanWindows, ThePageSetupAsksInARealBoxWithQtsButtons) {
  SetupFixture f;
  f.openSetup();
  EXPECT_EQ(PPGetText(f.setup.dialog), "Seite einrichten");
  EXPECT_EQ(f.text(PPIdMainBodyFrame), "Haupttext");
  EXPECT_EQ(f.text(PPIdApply), "Übernehmen");
  f.setText(5030, "9");  // the top margin: a change to ask about
  std::string title, text;
  std::vector<std::string> buttons;
  // Has to be in place before closeBox(), which waits for the answer to the question.
  AnswerWhenShown<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
    box->button(QMessageBox::Cancel)->click();
  });
  const PPDialogResponderScope realBoxes{{}};
  EXPECT_FALSE(f.closeBox());  // Cancel keeps the dialog open
  EXPECT_EQ(title, "Einrichtung beenden");
  EXPECT_EQ(text, "Änderungen nicht gespeichert. Änderungen speichern?!");
  // The order of the buttons follows the platform's style, so they are sorted; the ampersand of a
  // key mnemonic sorts before letters, which puts Abbrechen last.
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Ja", "&Nein", "Abbrechen"}));
}

TEST(GermanWindows, TheHostWindow) {
  HostFixture f;
  // The window and its controls are read only after the start.
  f.start();
  EXPECT_EQ(PPGetText(f.host->window), std::string("Folioscope-Demo  v") + kPPVersion);
  const PPHandle toolbar = f.control(HostIdToolbar);
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, HostIdOpen), "Öffnen");
  EXPECT_EQ(PPToolbarButtonCaption(toolbar, HostIdAutoPreview), "Auto-Vorschau");
  EXPECT_EQ(f.tooltip(HostIdSample), "Zwischen 3 Beispieltexten wechseln");
  EXPECT_EQ(f.text(HostIdSampleLabel), "Beispieltext:");
  // No file has been opened, so the status bar shows its placeholder.
  EXPECT_EQ(f.statusText(), "<kein Dateiname angegeben>");
}

}  // namespace
