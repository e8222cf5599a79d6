/*
 * Builds the preview's two popup menus, supplies its keyboard table and copies the settings into
 * the toggle buttons and the zoom check mark. One accelerator table serves the dialog's key
 * handling and the key names shown in the menus and on the toolbar, so a key is changed in one
 * place. The zoom menu has to be built before the page menu, which hangs it into its "Commands"
 * submenu. Both menus are owned by run.ui, and building one again replaces the earlier one.
 */
#include "preview_dialog/preview_menus.h"

#include <Qt>
#include <vector>

#include "dialogs/accelerators.h"
#include "dialogs/toolbar.h"
#include "dialogs/translation.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/preview_layout.h"

namespace {

// The commands of the page menu's submenu: the toolbar's in the toolbar's
// order and groups (0 stands for a separator; the zoom menu follows the
// zoom button's command), then those reached by keys only.
constexpr int kToolbarCommands[] = {
    PPIdPrinter,   PPIdSettings,    0, PPIdHome,    PPIdPrior,   PPIdNext,    PPIdEnd,
    0,             PPIdPrintAll,    PPIdPrintPage, PPIdPrintRange, 0,          PPIdZoom,
    0,             PPIdOrientation, PPIdHeader,  PPIdFooter,  PPIdMargins, PPIdWordWrap,
    0,             PPIdHelp,        PPIdCancel,
};

// Commands without a toolbar button have no tooltip text to borrow, so their captions are given
// here.
struct KeyCommand {
  const char* caption;
  int id;
};
const KeyCommand kKeyCommands[] = {
    {QT_TRANSLATE_NOOP("PPText", "Print Preview Properties"), PPIdProperties},
    {QT_TRANSLATE_NOOP("PPText", "Gray And Lighten Images"), PPIdToneToggle},
    {QT_TRANSLATE_NOOP("PPText", "Test Printer Connection"), PPIdTestPrint},
    {QT_TRANSLATE_NOOP("PPText", "Version"), PPIdVersion},
};

// Appends to the page menu, which must already exist. Toolbar commands take their tooltip as
// caption, so an id added to kToolbarCommands also needs a row in PPToolTipText, or its item would
// have no text.
void addCommandsMenu(PPPreviewRun& run) {
  PPPopupMenu& commands = run.ui.pageMenu->addSubmenu(PPText::tr("Commands").toStdString());
  for (int id : kToolbarCommands) {
    if (id == 0) {
      commands.addItem("-", PPIdSeparator);
      continue;
    }
    commands.addItem(PPToolTipText(id), id);
    // The submenu comes right after the item that runs the zoom button's own command. Without a
    // zoom menu only that item appears.
    if (id == PPIdZoom && run.ui.zoomMenu)
      commands.addSubmenu(PPText::tr("Zoom").toStdString(), *run.ui.zoomMenu);
  }
  commands.addItem("-", PPIdSeparator);
  for (const KeyCommand& k : kKeyCommands) commands.addItem(PPTr(k.caption), k.id);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Several actions have two ids: Ctrl+N sends PPIdNext as the toolbar does, while
// Ctrl+Right sends PPIdNextPage as the page menu does. A menu item can show a key only if the
// table names that item's own id.
const std::vector<PPAccelerator>& PPPreviewAccelerators() {
  const int ctrl = PPAccelCtrl;
  static const std::vector<PPAccelerator> table = {
      {Qt::Key_F1, PPAccelNone, PPIdVersion},
      {Qt::Key_F9, PPAccelNone, PPIdTestPrint},
      {Qt::Key_D, ctrl, PPIdPrinter},
      {Qt::Key_F, ctrl, PPIdFooter},
      {Qt::Key_G, ctrl, PPIdToneToggle},
      {Qt::Key_H, ctrl, PPIdHeader},
      {Qt::Key_I, ctrl, PPIdProperties},
      {Qt::Key_K, ctrl, PPIdPrior},
      {Qt::Key_L, ctrl, PPIdLineNumbers},
      {Qt::Key_M, ctrl, PPIdMargins},
      {Qt::Key_N, ctrl, PPIdNext},
      {Qt::Key_P, ctrl, PPIdPrintPage},
      {Qt::Key_R, ctrl, PPIdPrintRange},
      {Qt::Key_S, ctrl, PPIdSettings},
      {Qt::Key_W, ctrl, PPIdZoom100},
      {Qt::Key_X, ctrl, PPIdCancel},
      {Qt::Key_Z, ctrl, PPIdZoom},
      {Qt::Key_T, ctrl, PPIdSampleText},
      {Qt::Key_Home, ctrl, PPIdFirstPage},
      {Qt::Key_End, ctrl, PPIdLastPage},
      {Qt::Key_Left, ctrl, PPIdPriorPage},
      {Qt::Key_Right, ctrl, PPIdNextPage},
  };
  return table;
}

// Captions stand in order of level, from 1 to 9. Level 3 takes captions[2], "Width", and the id
// 5107 + 3 - 1 = 5109. Reordering them would make an item set another zoom than it names.
void PPBuildZoomMenu(PPPreviewRun& run) {
  run.ui.zoomMenu = std::make_unique<PPPopupMenu>();
  const char* const captions[9] = {
      QT_TRANSLATE_NOOP("PPText", "Page"), QT_TRANSLATE_NOOP("PPText", "Dual Page"),
      QT_TRANSLATE_NOOP("PPText", "Width"), QT_TRANSLATE_NOOP("PPText", "25%"),
      QT_TRANSLATE_NOOP("PPText", "50%"),  QT_TRANSLATE_NOOP("PPText", "75%"),
      QT_TRANSLATE_NOOP("PPText", "100%"), QT_TRANSLATE_NOOP("PPText", "200%"),
      QT_TRANSLATE_NOOP("PPText", "400%")};
  for (int level = 1; level <= 9; ++level)
    run.ui.zoomMenu->addItem(PPTr(captions[level - 1]), PPZoomId(level));
  // Ctrl+W is bound to PPIdZoom100, the id of level 7, so it shows beside "100%".
  run.ui.zoomMenu->showKeys(PPPreviewAccelerators());
}

void PPBuildPageMenu(PPPreviewRun& run) {
  run.ui.pageMenu = std::make_unique<PPPopupMenu>();
  struct Item { const char* caption; int id; };
  const Item items[] = {
      {QT_TRANSLATE_NOOP("PPText", "Display First Page"), PPIdFirstPage},
      {QT_TRANSLATE_NOOP("PPText", "Display Last Page"), PPIdLastPage},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Prior Page"), PPIdPriorPage},
      {QT_TRANSLATE_NOOP("PPText", "Next Page"), PPIdNextPage},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Copy Page Image"), PPIdCopyPageImage},
      {QT_TRANSLATE_NOOP("PPText", "Save Page Image As BMP"), PPIdSavePageBmp},
      {QT_TRANSLATE_NOOP("PPText", "Save Page Image As JPG"), PPIdSavePageJpg},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Copy Page Text"), PPIdCopyPageText},
      {QT_TRANSLATE_NOOP("PPText", "Copy Document Text"), PPIdCopyDocumentText},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Sort Ascending"), PPIdSortAscending},
      {QT_TRANSLATE_NOOP("PPText", "Sort Descending"), PPIdSortDescending},
      {QT_TRANSLATE_NOOP("PPText", "Natural Order"), PPIdNaturalOrder},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Left Justify"), PPIdLeftJustify},
      {QT_TRANSLATE_NOOP("PPText", "Toggle Line Numbers"), PPIdLineNumbers},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Open File ..."), PPIdOpenFile},
      {QT_TRANSLATE_NOOP("PPText", "Sample Text ..."), PPIdSampleText},
      {"-", PPIdSeparator},
      {QT_TRANSLATE_NOOP("PPText", "Save As ..."), PPIdSaveAs},
      {QT_TRANSLATE_NOOP("PPText", "Open Saved File (External Client)"), PPIdOpenSavedFile},
  };
  for (const Item& item : items) run.ui.pageMenu->addItem(PPTr(item.caption), item.id);
  run.ui.pageMenu->addItem("-", PPIdSeparator);
  addCommandsMenu(run);
  // The keys are added last, once the items and the submenu are in place.
  run.ui.pageMenu->showKeys(PPPreviewAccelerators());
}

void PPMakeAccelerators(PPPreviewRun& run) {
  PPAttachAccelerators(run.ui.dialog, PPPreviewAccelerators());
}

// The settings decide, not the buttons' own state, so this has to run after a setting changes by
// any route, be it button, key or menu.
void PPSyncToggleStates(PPPreviewRun& run) {
  const PPSettings& s = run.engine.settings;
  PPHandle toolbar = PPControl(run.ui.dialog, PPIdToolbar);
  struct Toggle { int id; int32_t flag; };
  // Only the value 1 presses a button; any other value releases it. PPToolEnabled is passed each
  // time because the call sets the whole state, and without it the button would be disabled.
  for (Toggle t : {Toggle{PPIdOrientation, s.PPOrientation}, {PPIdFooter, s.PPShowFooter},
                   {PPIdHeader, s.PPShowHeader}, {PPIdMargins, s.PPMarginOutlines},
                   {PPIdWordWrap, s.PPWordWrap}})
    PPToolbarSetButtonState(toolbar, t.id, PPToolEnabled | (t.flag == 1 ? PPToolPressed : 0));
  if (!run.ui.zoomMenu) return;
  // All nine marks are cleared first, so at most one remains.
  for (int id = PPIdZoomFirst; id <= PPIdZoomLast; ++id) run.ui.zoomMenu->setChecked(id, false);
  // The range check matters because the ids on either side belong to others: level 0 would give
  // 5106, PPIdProperties, and level 10 would give 5116, PPIdSeparator.
  if (s.PPZoom >= 1 && s.PPZoom <= 9) run.ui.zoomMenu->setChecked(PPZoomId(s.PPZoom), true);
}
