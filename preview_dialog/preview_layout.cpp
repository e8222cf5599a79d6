/*
 * Builds the preview dialog's controls in two stages, with sizes and captions taken from the run's
 * settings. PPCreatePreviewDialog makes the window, the three fields and the toolbar;
 * PPBuildPageView then adds the canvas, hands it to the drawing surface and builds the page menu,
 * which needs the zoom menu made with the toolbar. The toolbar only reserves room for the fields
 * through placeholder buttons, and the fields are moved on top of them, so they are placed again
 * after the zoom button is replaced. Controls are looked up by id from run.ui.dialog; the canvas
 * is also kept in run.draw.pageView.
 */
#include "preview_dialog/preview_layout.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>

#include "compose/canvas_view.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_window.h"
#include "dialogs/on_screen.h"
#include "dialogs/toolbar.h"
#include "dialogs/translation.h"
#include "engine/zoom.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/preview_menus.h"
#include "preview_dialog/preview_recompute.h"
#include "text/face_warmup.h"

namespace {

// The order matters: the third number of each row in kButtons counts into this list from 1, and 0
// goes with rows that have no picture. "ppright" stands third, so Next has 3, and "ppleft" fourth,
// so Prior has 4. A name inserted in the middle would shift the pictures of the buttons after it.
const char* const kToolbarImages[17] = {
    "ppprint",       "ppsettings", "ppright",    "ppleft",     "ppprintall",  "ppprintpage",
    "ppprintrange",  "ppzoom",     "pporientation", "ppgrid",  "ppheader",    "ppfooter",
    "ppcancel",      "ppwordwrap", "pphelp",     "pphome",     "ppend"};

// The zoom button (position 15) takes its caption from the zoom level.
const PPToolButtonRow kButtons[24] = {
    {QT_TRANSLATE_NOOP("PPText", "Printer"), PPIdPrinter, 1, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Settings"), PPIdSettings, 2, PPToolButtonKind::Button},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {QT_TRANSLATE_NOOP("PPText", "Home"), PPIdHome, 16, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Prior"), PPIdPrior, 4, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Page"), PPIdPagePlaceholder, 0, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Next"), PPIdNext, 3, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "End"), PPIdEnd, 17, PPToolButtonKind::Button},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {QT_TRANSLATE_NOOP("PPText", "All"), PPIdPrintAll, 5, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Page"), PPIdPrintPage, 6, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Range"), PPIdPrintRange, 7, PPToolButtonKind::Button},
    //: Two fields cover the two words, each over one half of the caption.
    {QT_TRANSLATE_NOOP("PPText", "From     To    "), PPIdRangePlaceholder, 0,
     PPToolButtonKind::Button},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {"", PPIdZoom, 8, PPToolButtonKind::DropDown},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {QT_TRANSLATE_NOOP("PPText", "Portrait"), PPIdOrientation, 9, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Header"), PPIdHeader, 11, PPToolButtonKind::CheckButton},
    {QT_TRANSLATE_NOOP("PPText", "Footer"), PPIdFooter, 12, PPToolButtonKind::CheckButton},
    {QT_TRANSLATE_NOOP("PPText", "Margins"), PPIdMargins, 10, PPToolButtonKind::CheckButton},
    {QT_TRANSLATE_NOOP("PPText", "WordWrap"), PPIdWordWrap, 14, PPToolButtonKind::CheckButton},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {QT_TRANSLATE_NOOP("PPText", "Help"), PPIdHelp, 15, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Cancel"), PPIdCancel, 13, PPToolButtonKind::Button},
};

// The zoom button's words, those of PPZoomWord, marked for translation.
const char* const kZoomWords[9] = {
    QT_TRANSLATE_NOOP("PPText", "Page"), QT_TRANSLATE_NOOP("PPText", "DualPage"),
    QT_TRANSLATE_NOOP("PPText", "Width"), QT_TRANSLATE_NOOP("PPText", "25%"),
    QT_TRANSLATE_NOOP("PPText", "50%"),  QT_TRANSLATE_NOOP("PPText", "75%"),
    QT_TRANSLATE_NOOP("PPText", "100%"), QT_TRANSLATE_NOOP("PPText", "200%"),
    QT_TRANSLATE_NOOP("PPText", "400%")};

// Must agree with the row of PPIdZoom in kButtons; a row added or removed before that one moves
// this number too.
constexpr int kZoomButtonPosition = 14;  // 0-based: the 15th item
constexpr int kFieldSide = 25;

PPHandle toolbarOf(const PPPreviewRun& run) { return PPControl(run.ui.dialog, PPIdToolbar); }

// The zoom button's caption: the word of the level in force, translated.
std::string zoomCaption(const PPPreviewRun& run) {
  // The word from the engine is matched by its text to pick the literal marked for translation. A
  // word missing from kZoomWords comes back untranslated, so the two lists have to be kept alike.
  const std::string word = PPZoomWord(run.engine.settings.PPZoom);
  for (const char* marked : kZoomWords)
    if (word == marked) return PPTr(marked);
  return word;
}

}  // namespace

void PPCreatePreviewDialog(PPPreviewRun& run) {
  const PPSettings& s = run.engine.settings;
  // The toolkit's fonts, loaded for the first control, come from the font
  // configuration being loaded since the start.
  PPAwaitFontConfiguration();
  run.ui.dialog = PPNewDialog(s.PPParentWindow, "Folioscope", s.PPDialogX, s.PPDialogY,
                              s.PPDialogW, s.PPDialogH, kPPStyleOverlapped);
  // The stored position and size may not suit the present screen, so they are corrected before
  // controls are added.
  PPKeepDialogOnScreen(run.ui.dialog, kPPLeastDialogSize);
  PPSetDialogIcon(run.ui.dialog, "pplogo");
  // The three fields have to exist before PPBuildToolbar, whose last step moves them. The
  // coordinates given here are provisional and stay in force only where a placeholder reports an
  // empty rectangle.
  PPAddControl(PPControlKind::Label, run.ui.dialog, PPIdPageField, "1", 175, 5, kFieldSide,
               kFieldSide, PPCtlBorder | PPCtlCentre | PPCtlVCentre | PPCtlNotify);
  PPAddControl(PPControlKind::TextBox, run.ui.dialog, PPIdFromField, "1", 387, 5, kFieldSide,
               kFieldSide);
  PPAddControl(PPControlKind::TextBox, run.ui.dialog, PPIdToField, "1", 425, 5, kFieldSide,
               kFieldSide);
  PPBuildToolbar(run);
}

void PPBuildToolbar(PPPreviewRun& run) {
  // The list belongs to the run, not to this function, because the toolbar goes on using its
  // pictures after the return.
  run.ui.imageList = PPNewImageList(20);
  for (const char* name : kToolbarImages) run.ui.imageList->add(name);
  PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, run.ui.dialog, PPIdToolbar, "", 0, 0,
                                  0, 0, PPCtlFlat | PPCtlTooltips);
  PPToolbarSetDropDownArrows(toolbar, true);
  PPToolbarSetImageList(toolbar, *run.ui.imageList);
  // The zoom row has an empty caption in the table, so its text is worked out from the settings
  // while the buttons are added.
  PPToolbarAddButtons(toolbar, kButtons, [&run](const PPToolButtonRow& b) {
    return b.id == PPIdZoom ? zoomCaption(run) : PPTr(b.caption);
  });
  // State 0 leaves out PPToolEnabled, so the two placeholders take up room in the row without
  // acting as buttons.
  PPToolbarSetButtonState(toolbar, PPIdPagePlaceholder, 0);
  PPToolbarSetButtonState(toolbar, PPIdRangePlaceholder, 0);
  PPToolbarShowKeys(toolbar, PPPreviewAccelerators());
  PPBuildZoomMenu(run);
  PPPlaceFieldsOverPlaceholders(run);
}

// The caption is changed by deleting the button and inserting a new one at the same position.
// ppzoom is number 8 counted from 1, as in kButtons, and 7 counted from 0, which is the number
// passed here. Captions such as "25%" and "DualPage" differ in width, so the toolbar is laid out
// afresh and the fields follow.
void PPRefreshZoomButton(PPPreviewRun& run) {
  PPHandle toolbar = toolbarOf(run);
  PPToolbarDeleteButton(toolbar, PPIdZoom);
  PPToolbarAddButton(toolbar, 7, PPIdZoom, PPToolButtonKind::DropDown,
                     zoomCaption(run), kZoomButtonPosition);
  PPPlaceFieldsOverPlaceholders(run);
}

void PPPlaceFieldsOverPlaceholders(PPPreviewRun& run) {
  PPHandle toolbar = toolbarOf(run);
  if (!toolbar) return;
  // The page field stands over the image area of its placeholder, above the
  // caption "Page"; the range fields over the words "From" and "To".
  const QRect page = PPToolbarButtonRect(toolbar, PPIdPagePlaceholder);
  const QRect range = PPToolbarButtonRect(toolbar, PPIdRangePlaceholder);
  // The range fields share this height, which keeps all three in one line. If the page placeholder
  // has no rectangle, 5 is the same top the fields were created with.
  const int y = page.isEmpty() ? 5 : page.top() + 3;
  if (!page.isEmpty())
    PPMoveControl(PPControl(run.ui.dialog, PPIdPageField),
                  page.left() + (page.width() - kFieldSide) / 2, y, kFieldSide, kFieldSide);
  // Each range field is centred in its half of the button, then moved 2 pixels towards the middle.
  // With left 400 and width 80, half is 40 and (40 - 25) / 2 is 7, so From starts at 400 + 7 + 2 =
  // 409 and To at 440 + 7 - 2 = 445. When a half is narrower than the field, std::max keeps the
  // field from starting left of its half.
  if (!range.isEmpty()) {
    const int half = range.width() / 2;
    const int fromX = range.left() + std::max(0, (half - kFieldSide) / 2 + 2);
    const int toX = range.left() + half + std::max(0, (half - kFieldSide) / 2 - 2);
    PPMoveControl(PPControl(run.ui.dialog, PPIdFromField), fromX, y, kFieldSide, kFieldSide);
    PPMoveControl(PPControl(run.ui.dialog, PPIdToField), toX, y, kFieldSide, kFieldSide);
  }
}

// Needs the dialog and its zoom menu, so it runs after PPCreatePreviewDialog. The view takes the
// client area below the toolbar strip and is at least 1 pixel high, even if the dialog is lower
// than the strip.
void PPBuildPageView(PPPreviewRun& run) {
  const QSize client = PPDialogClientSize(run.ui.dialog);
  PPHandle view = PPAddControl(PPControlKind::Graphic, run.ui.dialog, PPIdPageView, "", 0,
                               kPPToolbarStrip, client.width(),
                               std::max(1, client.height() - kPPToolbarStrip),
                               PPCtlBorder | PPCtlNotify);
  // The cast gives null if the control's widget is not a PPCanvasView; pageView is then null and
  // the pixels per inch keep their earlier values.
  auto* canvas = qobject_cast<PPCanvasView*>(PPWidget(view));
  run.draw.pageView = canvas;
  run.draw.surface.attachCanvas(canvas);
  if (canvas) {
    // The canvas grows in its light grey, so no new area shows another colour.
    canvas->setFillColour(QColor(0xD3, 0xD3, 0xD3));
    run.draw.PPScreenPPIx = canvas->dpiX();
    run.draw.PPScreenPPIy = canvas->dpiY();
    // On a screen of another pixel ratio the page is drawn anew at its own.
    canvas->onPixelRatioChange = [] {
      // The callback captures nothing and asks for the current run when it fires, so it holds no
      // reference to a run that may have ended. Without a run or a page view it does nothing.
      if (PPPreviewRun* current = PPCurrentRun(); current && current->draw.pageView)
        PPRecompute(*current, PPStale::Page);
    };
  }
  // The same grey as the canvas fill, so the drawn surface and newly exposed canvas area match.
  run.draw.surface.setBackground(0xD3D3D3);
  run.draw.surface.clear(kPPCurrentColour);
  PPBuildPageMenu(run);
}

// The page menu uses these texts as captions too, so a change here shows in both places. The
// placeholder ids lie between PPIdFirstButton and PPIdLastButton but have no row, and so give an
// empty string.
std::string PPToolTipText(int32_t id) {
  struct Tip {
    int id;
    const char* text;
  };
  // The static table holds only marked source texts; translation happens at each lookup.
  static const Tip kTips[] = {
      {PPIdPrinter, QT_TRANSLATE_NOOP("PPText", "Select Printer")},
      {PPIdSettings, QT_TRANSLATE_NOOP("PPText", "Settings Dialog")},
      {PPIdHome, QT_TRANSLATE_NOOP("PPText", "Display the First Page")},
      {PPIdPrior, QT_TRANSLATE_NOOP("PPText", "Show Previous Page")},
      {PPIdNext, QT_TRANSLATE_NOOP("PPText", "Show Next Page")},
      {PPIdEnd, QT_TRANSLATE_NOOP("PPText", "Display the Last Page")},
      {PPIdPrintAll, QT_TRANSLATE_NOOP("PPText", "Print All Pages")},
      {PPIdPrintPage, QT_TRANSLATE_NOOP("PPText", "Print Current Page")},
      {PPIdPrintRange, QT_TRANSLATE_NOOP("PPText", "Print Page Range")},
      {PPIdZoom, QT_TRANSLATE_NOOP("PPText", "Cycle Through All Zoom Settings")},
      {PPIdOrientation,
       QT_TRANSLATE_NOOP("PPText", "Cycle Between Portrait and Landscape Orientation")},
      {PPIdHeader, QT_TRANSLATE_NOOP("PPText", "Show Header")},
      {PPIdFooter, QT_TRANSLATE_NOOP("PPText", "Show Footer")},
      {PPIdMargins, QT_TRANSLATE_NOOP("PPText", "Show Page Margins")},
      {PPIdWordWrap, QT_TRANSLATE_NOOP("PPText", "Apply WordWrap To Text")},
      {PPIdHelp, QT_TRANSLATE_NOOP("PPText", "Open Online Help")},
      {PPIdCancel, QT_TRANSLATE_NOOP("PPText", "Close Print Preview Dialog")},
  };
  for (const Tip& tip : kTips)
    if (tip.id == id) return PPTr(tip.text);
  return {};
}
