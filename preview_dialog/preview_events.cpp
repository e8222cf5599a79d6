#include "preview_dialog/preview_events.h"

#include <QRect>
#include <QSize>
#include <string>

#include "compose/image_preparation.h"
#include "compose/page_fonts.h"
#include "compose/printer_metrics.h"
#include "dialogs/accelerators.h"
#include "dialogs/control_properties.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dialog_window.h"
#include "dialogs/message_box.h"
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

namespace {

PPSettingsCommand settingsCommand;

void toggle(int32_t& flag) { flag ^= 1; }

void zoomFollowUp(PPPreviewRun& run) {
  PPRefreshZoomButton(run);
  PPFitPageView(run);
  PPBuildScreenFonts(run.engine, run.draw);
  PPComposePage(run);
  PPSyncToggleStates(run);
}

void bandToggled(PPPreviewRun& run) {
  PPReadPrinterMetrics(run.engine, run.draw);
  PPFitPageView(run);
  PPComposePage(run);
  PPSyncToggleStates(run);
}

void afterPrint(PPPreviewRun& run) {
  if (run.engine.settings.PPAutoClose) PPEndDialog(run.ui.dialog);
}

void setSortMode(PPPreviewRun& run, int32_t mode) {
  run.engine.settings.PPSortMode = mode;
  PPRepaginate(run);
  PPComposePage(run);
}

void toneToggle(PPPreviewRun& run) {
  PPSettings& s = run.engine.settings;
  toggle(s.PPBGGrayScale);
  s.PPFooterGrayScale = s.PPHeaderGrayScale = s.PPBGLighten = s.PPHeaderLighten =
      s.PPFooterLighten = s.PPBGGrayScale;
  run.draw.PPBackgroundBitmap.reset();
  run.draw.PPHeaderBitmap.reset();
  run.draw.PPFooterBitmap.reset();
  PPPrepareImages(run.engine, run.draw);
  PPComposePage(run);
}

void onInit(PPPreviewRun& run) {
  PPRefreshZoomButton(run);
  PPSubclassRangeFields(run);
  PPMakeAccelerators(run);
  PPSyncToggleStates(run);
  run.ui.smallFont = std::make_unique<PPFont>("Tahoma", 8, 0);
  run.ui.boldFont = std::make_unique<PPFont>("Tahoma", 10, PPFontBold);
  for (int id : {PPIdPageField, PPIdFromField, PPIdToField, PPIdToolbar})
    PPSetControlFont(PPControl(run.ui.dialog, id), *run.ui.smallFont);
  PPPlaceFieldsOverPlaceholders(run);
  PPSetFocus(PPControl(run.ui.dialog, PPIdPageView));
}

void showZoomMenu(PPPreviewRun& run) {
  const QRect button = PPToolbarButtonRect(PPControl(run.ui.dialog, PPIdToolbar), PPIdZoom);
  if (run.ui.zoomMenu)
    run.ui.zoomMenu->track(run.ui.dialog, PPClientToScreen(run.ui.dialog, button.bottomLeft()));
}

}  // namespace

void PPSetSettingsCommand(PPSettingsCommand command) { settingsCommand = std::move(command); }

void PPRunCommand(PPPreviewRun& run, int id) {
  PPEngineState& e = run.engine;
  PPSettings& s = e.settings;
  switch (id) {
    case PPIdPageView:
      PPSetFocus(PPControl(run.ui.dialog, PPIdPageView));
      break;
    case PPIdTestPrint: PPTestPrint(run); break;
    case PPIdVersion:
      PPMessageBox(run.ui.dialog, std::string("Folioscope   v") + kPPVersion, "Folioscope",
                   PPMessageButtons::Ok, PPMessageIcon::Information);
      break;
    case PPIdPrinter: PPSelectPrinter(run); break;
    case PPIdSettings:
      if (settingsCommand) settingsCommand(run);
      PPSetFocus(PPControl(run.ui.dialog, PPIdPageView));
      break;
    case PPIdProperties: PPShowProperties(run); break;
    case PPIdPrintAll:
      PPRunPrintJob(run, PPPrintAll);
      afterPrint(run);
      break;
    case PPIdPrintPage:
      PPRunPrintJob(run, PPPrintCurrent);
      afterPrint(run);
      break;
    case PPIdPrintRange:
      PPRunPrintJob(run, PPPrintRange);
      afterPrint(run);
      break;
    case PPIdCancel: PPEndDialog(run.ui.dialog); break;
    case PPIdPrior:
    case PPIdPriorPage:
      if (e.PPCurrentPage == 1) {
        PPBeep();
      } else {
        e.PPCurrentPage = std::max(1, e.PPCurrentPage - 1);
        PPComposePage(run);
      }
      break;
    case PPIdNext:
    case PPIdNextPage:
      if (e.PPCurrentPage == e.PPMaxPages) {
        PPBeep();
      } else {
        e.PPCurrentPage = std::min(e.PPMaxPages, e.PPCurrentPage + 1);
        PPComposePage(run);
      }
      break;
    case PPIdMargins:
      toggle(s.PPMarginOutlines);
      PPComposePage(run);
      PPSyncToggleStates(run);
      break;
    case PPIdWordWrap:
      toggle(s.PPWordWrap);
      PPRepaginate(run);
      PPComposePage(run);
      PPSyncToggleStates(run);
      break;
    case PPIdOrientation:
      toggle(s.PPOrientation);
      if (run.draw.printer) run.draw.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation == 1));
      PPReadPrinterMetrics(e, run.draw);
      PPFitPageView(run);
      // The paper's width changed: the screen fonts follow its new scale.
      PPBuildScreenFonts(e, run.draw);
      PPRepaginate(run);
      PPComposePage(run);
      PPSyncToggleStates(run);
      break;
    case PPIdHeader:
      toggle(s.PPShowHeader);
      PPSetBandsInForce(e);
      bandToggled(run);
      break;
    case PPIdFooter:
      toggle(s.PPShowFooter);
      PPSetBandsInForce(e);
      bandToggled(run);
      break;
    case PPIdZoom:
      s.PPZoom = s.PPZoom >= 9 ? 1 : s.PPZoom + 1;
      zoomFollowUp(run);
      break;
    case PPIdHelp: PPShellOpen(PPHelpAddress()); break;
    case PPIdFirstPage:
    case PPIdHome:
      e.PPCurrentPage = 1;
      PPComposePage(run);
      break;
    case PPIdLastPage:
    case PPIdEnd:
      e.PPCurrentPage = e.PPMaxPages;
      PPComposePage(run);
      break;
    case PPIdEditCut: PPEditFocused(PPEditAction::Cut); break;
    case PPIdEditCopy: PPEditFocused(PPEditAction::Copy); break;
    case PPIdEditPaste: PPEditFocused(PPEditAction::Paste); break;
    case PPIdEditDelete: PPEditFocused(PPEditAction::Clear); break;
    case PPIdCopyPageText: PPCopyPageText(e); break;
    case PPIdCopyDocumentText: PPCopyDocumentText(e); break;
    case PPIdCopyPageImage: PPCopyPageImage(run.draw); break;
    case PPIdSavePageBmp: PPExportPageBmp(run); break;
    case PPIdSavePageJpg: PPExportPageJpg(run); break;
    case PPIdNaturalOrder: setSortMode(run, 0); break;
    case PPIdSortAscending: setSortMode(run, 1); break;
    case PPIdSortDescending: setSortMode(run, 2); break;
    case PPIdLeftJustify:
      toggle(s.PPLeftJustify);
      PPRepaginate(run);
      PPComposePage(run);
      break;
    case PPIdSaveAs: PPSaveDocumentText(run); break;
    case PPIdOpenFile: PPOpenDocumentFile(run); break;
    case PPIdSampleText: PPLoadSampleText(run); break;
    case PPIdOpenSavedFile: PPOpenSavedFile(run); break;
    case PPIdLineNumbers:
      toggle(s.PPLineNumbers);
      PPComposePage(run);
      break;
    case PPIdToneToggle: toneToggle(run); break;
    default:
      if (id >= PPIdZoomFirst && id <= PPIdZoomLast) {
        s.PPZoom = id - PPIdProperties;
        zoomFollowUp(run);
      }
      break;
  }
}

int PPPreviewDialogProc(PPPreviewRun& run, const PPDialogEvent& event) {
  switch (event.kind) {
    case PPEventKind::Init: onInit(run); break;
    case PPEventKind::Size:
      PPFitPageView(run);
      PPBuildScreenFonts(run.engine, run.draw);
      PPComposePage(run);
      break;
    case PPEventKind::LButtonDown: PPDragStart(run, event.pos); break;
    case PPEventKind::MouseMove: PPDragMove(run, event.pos, event.keys); break;
    case PPEventKind::Notify:
      if (event.notify == PPNotifyCode::DropDown && event.id == PPIdZoom) showZoomMenu(run);
      if (event.notify == PPNotifyCode::TooltipText && event.id >= 5000 && event.id <= 5019 &&
          event.text)
        *event.text = PPToolTipText(event.id);
      break;
    case PPEventKind::Command:
      if (event.id == PPIdPageView && event.code != 0) break;
      PPRunCommand(run, event.id);
      break;
    case PPEventKind::ContextMenu:
      if (run.ui.pageMenu) run.ui.pageMenu->track(run.ui.dialog, event.pos);
      break;
    case PPEventKind::Destroy: PPCloseRun(run); break;
    default: break;
  }
  return 0;
}

void PPCloseRun(PPPreviewRun& run) {
  PPComposeState& d = run.draw;
  d.surface.detach();
  d.bodyMeasure.reset();
  run.engine.measure = nullptr;
  for (PPFontSlot* font : {&d.PPBodyFont, &d.PPHeaderFont, &d.PPFooterFont, &d.PPBodyScreenFont,
                           &d.PPHeaderScreenFont, &d.PPFooterScreenFont, &run.ui.smallFont,
                           &run.ui.boldFont})
    font->reset();
  run.ui.imageList.reset();
  d.printer.reset();
  if (PPWidget(run.ui.dialog)) {
    const QRect placement = PPDialogRestoredPlacement(run.ui.dialog);
    PPSettings& s = run.engine.settings;
    s.PPDialogX = placement.x();
    s.PPDialogY = placement.y();
    s.PPDialogW = placement.width();
    s.PPDialogH = placement.height();
  }
  d.PPHeaderBitmap.reset();
  d.PPFooterBitmap.reset();
  d.PPBackgroundBitmap.reset();
  PPRestoreRangeFields(run);
  run.ui.zoomMenu.reset();
  run.ui.pageMenu.reset();
  run.ui.editMenu.reset();
  PPDetachAccelerators(run.ui.dialog);
  d.pageView = nullptr;
}
