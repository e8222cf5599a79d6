/*
 * Turns the dialog's events into changes of the run. PPPreviewDialogProc sorts events by kind and
 * passes commands to PPRunCommand. A command with a table row takes two steps: applyChange alters
 * the settings or the page number, then PPRecompute renews the parts in the row's stale set. The
 * other commands go through a switch to the function that does the work. Init installs the field
 * menus and accelerators, and PPCloseRun removes them when the dialog is destroyed or when a run
 * ends unshown.
 */
#include "preview_dialog/preview_events.h"

#include <QRect>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/accelerators.h"
#include "dialogs/control_properties.h"
#include "dialogs/dialog_window.h"
#include "dialogs/message_box.h"
#include "dialogs/on_screen.h"
#include "dialogs/shell_open.h"
#include "dialogs/text_controls.h"
#include "dialogs/toolbar.h"
#include "dialogs/user_feedback.h"
#include "output/page_export.h"
#include "preview_dialog/edit_field_menu.h"
#include "preview_dialog/output_commands.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/preview_layout.h"
#include "preview_dialog/preview_menus.h"
#include "preview_dialog/preview_recompute.h"
#include "printing/printer.h"

namespace {

// Made on first use, so that it outlives every scope that sets it.
PPSettingsCommand& settingsCommand() {
  // One command for the whole program, returned by reference so that PPSettingsCommandScope can
  // set it and put the former one back. While it is empty, runSettings does no more than move the
  // focus.
  static PPSettingsCommand command;
  return command;
}

// What a command of the table changes before the recompute.
struct Change {
  enum Kind { Toggle, SortMode, ZoomLevel, NextZoom, FirstPage, LastPage, Orientation, Tone };
  Kind kind;
  // A pointer to a member lets one kind of change serve all the on/off settings. It must be set
  // for a Toggle, since applyChange follows it without a test; the other kinds leave it null.
  int32_t PPSettings::*flag = nullptr;  // the record flag a Toggle flips
  int32_t value = 0;                    // the sort mode or the zoom level
};

constexpr Change toggles(int32_t PPSettings::*flag) { return {Change::Toggle, flag}; }
constexpr Change sortMode(int32_t mode) { return {Change::SortMode, nullptr, mode}; }

struct CommandRow {
  int id;
  Change change;
  PPStaleSet stale;
};

// For changes that move text between pages: the division is made again, then the page on screen.
constexpr PPStaleSet kDivided = PPStale::Pages | PPStale::Page;
constexpr PPStaleSet kBandShown =
    PPStale::Bands | PPStale::Metrics | PPStale::View | PPStale::Page | PPStale::Toggles;
// A new window size and a new zoom both alter the page's scale on screen but not how the text
// divides, so Pages is not in the set.
constexpr PPStaleSet kResized = PPStale::View | PPStale::ScreenFonts | PPStale::Page;
constexpr PPStaleSet kZoomed = kResized | PPStale::Toggles;
// The paper turned: its new width sets the screen fonts' scale.
constexpr PPStaleSet kTurned = PPStale::Metrics | PPStale::View | PPStale::ScreenFonts |
                               PPStale::Pages | PPStale::Page | PPStale::Toggles;

// Each row pairs a change with what depends on it. A part missing from the set would stay on
// screen in its old state, while one too many just costs time. Line numbers, for example, renew
// the page alone, but word wrap needs the division as well. Two ids may share a change, as Home
// and First Page do.
constexpr CommandRow kCommands[] = {
    {PPIdMargins, toggles(&PPSettings::PPMarginOutlines), PPStale::Page | PPStale::Toggles},
    {PPIdWordWrap, toggles(&PPSettings::PPWordWrap), kDivided | PPStale::Toggles},
    {PPIdHeader, toggles(&PPSettings::PPShowHeader), kBandShown},
    {PPIdFooter, toggles(&PPSettings::PPShowFooter), kBandShown},
    {PPIdLeftJustify, toggles(&PPSettings::PPLeftJustify), kDivided},
    {PPIdLineNumbers, toggles(&PPSettings::PPLineNumbers), PPStale::Page},
    {PPIdOrientation, {Change::Orientation}, kTurned},
    {PPIdToneToggle, {Change::Tone}, PPStale::Images | PPStale::Page},
    {PPIdNaturalOrder, sortMode(0), kDivided},
    {PPIdSortAscending, sortMode(1), kDivided},
    {PPIdSortDescending, sortMode(2), kDivided},
    {PPIdZoom, {Change::NextZoom}, kZoomed},
    {PPIdFirstPage, {Change::FirstPage}, PPStale::Page},
    {PPIdHome, {Change::FirstPage}, PPStale::Page},
    {PPIdLastPage, {Change::LastPage}, PPStale::Page},
    {PPIdEnd, {Change::LastPage}, PPStale::Page},
};

// The table's row of `id`; the zoom menu's items are one row each.
std::optional<CommandRow> rowOf(int id) {
  // The zoom items have consecutive ids, so their row is made here from the id. That is why rows
  // are returned by value: this one has no table entry to refer to.
  if (id >= PPIdZoomFirst && id <= PPIdZoomLast)
    return CommandRow{id, {Change::ZoomLevel, nullptr, PPZoomLevelOf(id)}, kZoomed};
  for (const CommandRow& row : kCommands)
    if (row.id == id) return row;
  // Not an error: PPRunCommand then tries the id in its switch.
  return std::nullopt;
}

// Alters state only. The caller must recompute afterwards, or the preview goes on showing the old
// state.
void applyChange(PPPreviewRun& run, const Change& c) {
  PPEngineState& e = run.engine;
  PPSettings& s = e.settings;
  switch (c.kind) {
    // Flips the flag between 0 and 1.
    case Change::Toggle: s.*c.flag ^= 1; break;
    case Change::SortMode: s.PPSortMode = c.value; break;
    case Change::ZoomLevel:
      s.PPZoom = c.value;
      PPRefreshZoomButton(run);
      break;
    case Change::NextZoom:
      // Steps through levels 1 to 9 and round again: 8 gives 9, and 9 or anything above it gives
      // 1.
      s.PPZoom = s.PPZoom >= 9 ? 1 : s.PPZoom + 1;
      PPRefreshZoomButton(run);
      break;
    case Change::FirstPage: e.PPCurrentPage = 1; break;
    case Change::LastPage: e.PPCurrentPage = e.PPMaxPages; break;
    case Change::Orientation:
      s.PPOrientation ^= 1;
      // The printer turns together with the record and before the recompute, whose stale set for
      // this command includes the metrics.
      if (run.draw.printer)
        run.draw.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation == 1));
      break;
    case Change::Tone:
      s.PPBGGrayScale ^= 1;
      // Only the background's grey flag is flipped; the other five take its new value. Mixed
      // settings so become equal: with the background's at 1 and the header's at 0, all six end at
      // 0.
      s.PPFooterGrayScale = s.PPHeaderGrayScale = s.PPBGLighten = s.PPHeaderLighten =
          s.PPFooterLighten = s.PPBGGrayScale;
      break;
  }
}

// Prior (-1) or next (+1) page; a beep at the first or the last.
void stepPage(PPPreviewRun& run, int step) {
  PPEngineState& e = run.engine;
  // At either end the step beeps and recomputes nothing. The limits below also bring back a number
  // beyond the end: page 12 of 10, stepped forward, becomes 10.
  if (e.PPCurrentPage == (step < 0 ? 1 : e.PPMaxPages)) {
    PPBeep();
    return;
  }
  e.PPCurrentPage = step < 0 ? std::max(1, e.PPCurrentPage - 1)
                             : std::min(e.PPMaxPages, e.PPCurrentPage + 1);
  PPRecompute(run, PPStale::Page);
}

void print(PPPreviewRun& run, PPPrintScope scope) {
  PPRunPrintJob(run, scope);
  // Auto-close ends the dialog whatever the job came to; PPRunPrintJob has by then reported a
  // failure.
  if (run.engine.settings.PPAutoClose) PPEndDialog(run.ui.dialog);
}

void focusPageView(PPPreviewRun& run) { PPSetFocus(PPControl(run.ui.dialog, PPIdPageView)); }

void runSettings(PPPreviewRun& run) {
  if (settingsCommand()) settingsCommand()(run);
  focusPageView(run);
}

void showVersion(PPPreviewRun& run) {
  PPMessageBox(run.ui.dialog, std::string("Folioscope   v") + kPPVersion, "Folioscope",
               PPMessageButtons::Ok, PPMessageIcon::Information);
}

void onInit(PPPreviewRun& run) {
  PPRefreshZoomButton(run);
  // The field menus and the accelerators set up here are taken off again in PPCloseRun; anything
  // added here that refers to the run needs the same.
  PPSubclassRangeFields(run);
  PPMakeAccelerators(run);
  PPSyncToggleStates(run);
  // The run keeps the fonts, as they are used beyond this call.
  run.ui.smallFont = std::make_unique<PPFont>("Tahoma", 8, 0);
  run.ui.boldFont = std::make_unique<PPFont>("Tahoma", 10, PPFontBold);
  for (int id : {PPIdPageField, PPIdFromField, PPIdToField, PPIdToolbar})
    PPSetControlFont(PPControl(run.ui.dialog, id), *run.ui.smallFont);
  PPPlaceFieldsOverPlaceholders(run);
  focusPageView(run);
}

void showZoomMenu(PPPreviewRun& run) {
  // Under the button, or under the overflow button that holds it.
  const QRect button = PPToolbarShownRect(PPControl(run.ui.dialog, PPIdToolbar), PPIdZoom);
  // The button's corner is in the dialog's coordinates, but the menu takes a position on the
  // screen.
  if (run.ui.zoomMenu)
    run.ui.zoomMenu->track(run.ui.dialog, PPClientToScreen(run.ui.dialog, button.bottomLeft()));
}

}  // namespace

PPSettingsCommandScope::PPSettingsCommandScope(PPSettingsCommand command)
    : value_(settingsCommand(), std::move(command)) {}

void PPRunCommand(PPPreviewRun& run, int id) {
  // The table comes first, so an id that has a row never reaches the switch; a case added there
  // for such an id would not run.
  if (const std::optional<CommandRow> row = rowOf(id)) {
    applyChange(run, row->change);
    PPRecompute(run, row->stale);
    return;
  }
  switch (id) {
    case PPIdPageView: focusPageView(run); break;
    case PPIdTestPrint: PPTestPrint(run); break;
    case PPIdVersion: showVersion(run); break;
    case PPIdPrinter: PPSelectPrinter(run); break;
    case PPIdSettings: runSettings(run); break;
    case PPIdProperties: PPShowProperties(run); break;
    case PPIdPrintAll: print(run, PPPrintAll); break;
    case PPIdPrintPage: print(run, PPPrintCurrent); break;
    case PPIdPrintRange: print(run, PPPrintRange); break;
    case PPIdCancel: PPEndDialog(run.ui.dialog); break;
    case PPIdPrior:
    case PPIdPriorPage: stepPage(run, -1); break;
    case PPIdNext:
    case PPIdNextPage: stepPage(run, +1); break;
    case PPIdHelp: (void)PPShellOpen(PPHelpAddress()); break;
    case PPIdEditCut: PPEditFocused(PPEditAction::Cut); break;
    case PPIdEditCopy: PPEditFocused(PPEditAction::Copy); break;
    case PPIdEditPaste: PPEditFocused(PPEditAction::Paste); break;
    case PPIdEditDelete: PPEditFocused(PPEditAction::Clear); break;
    case PPIdCopyPageText: PPCopyPageText(run.engine); break;
    case PPIdCopyDocumentText: PPCopyDocumentText(run.engine); break;
    case PPIdCopyPageImage: PPCopyPageImage(run.draw); break;
    case PPIdSavePageBmp: PPExportPageBmp(run); break;
    case PPIdSavePageJpg: PPExportPageJpg(run); break;
    case PPIdSaveAs: PPSaveDocumentText(run); break;
    case PPIdOpenFile: PPOpenDocumentFile(run); break;
    case PPIdSampleText: PPLoadSampleText(run); break;
    case PPIdOpenSavedFile: PPOpenSavedFile(run); break;
    default: break;
  }
}

int PPPreviewDialogProc(PPPreviewRun& run, const PPDialogEvent& event) {
  switch (event.kind) {
    case PPEventKind::Init: onInit(run); break;
    // Resizing uses the zoom's set without the toggles, as no setting has changed.
    case PPEventKind::Size: PPRecompute(run, kResized); break;
    case PPEventKind::LButtonDown: PPDragStart(run, event.pos); break;
    // Moves arrive here whether or not a drag is on; PPDragMove sorts them by the keys held.
    case PPEventKind::MouseMove: PPDragMove(run, event.pos, event.keys); break;
    case PPEventKind::Notify:
      if (event.notify == PPNotifyCode::DropDown && event.id == PPIdZoom) showZoomMenu(run);
      // The answer is written through the event's own pointer, which may be null, and just for ids
      // in the toolbar's button range.
      if (event.notify == PPNotifyCode::TooltipText && event.id >= PPIdFirstButton &&
          event.id <= PPIdLastButton && event.text)
        *event.text = PPToolTipText(event.id);
      break;
    case PPEventKind::Command:
      // The page view's id with a code other than 0 is dropped; with code 0 it is the command that
      // gives the view the focus.
      if (event.id == PPIdPageView && event.code != 0) break;
      PPRunCommand(run, event.id);
      break;
    case PPEventKind::ContextMenu:
      if (run.ui.pageMenu) run.ui.pageMenu->track(run.ui.dialog, event.pos);
      break;
    case PPEventKind::Destroy: PPCloseRun(run); break;
    default: break;
  }
  // The result is 0 for every event, handled or not.
  return 0;
}

void PPCloseRun(PPPreviewRun& run) {
  // The surface lets go of the page view, the printer and the bitmaps before
  // any of them goes; the page view goes with the dialog.
  run.draw.surface.detach();
  // Cleared because the view goes with the dialog: code that tests the pointer first, such as
  // PPDragMove, then does nothing.
  run.draw.pageView = nullptr;
  // A run without a dialog, such as a quiet one, keeps the position and size already in its
  // settings. Otherwise they are read while the dialog still exists, and PPFinishPreviewRun hands
  // them to the caller with the other settings.
  if (PPWidget(run.ui.dialog)) {
    const QRect placement = PPDialogOnScreenPlacement(run.ui.dialog, kPPLeastDialogSize);
    PPSettings& s = run.engine.settings;
    s.PPDialogX = placement.x();
    s.PPDialogY = placement.y();
    s.PPDialogW = placement.width();
    s.PPDialogH = placement.height();
  }
  // The fields' handlers hold a pointer to the run, so they must be off before the run is
  // destroyed.
  PPRestoreRangeFields(run);
  PPDetachAccelerators(run.ui.dialog);
}
