#include "preview_dialog/preview_menus.h"

#include <Qt>
#include <vector>

#include "dialogs/accelerators.h"
#include "dialogs/toolbar.h"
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

struct KeyCommand {
  const char* caption;
  int id;
};
const KeyCommand kKeyCommands[] = {
    {"Print Preview Properties", PPIdProperties},
    {"Gray And Lighten Images", PPIdToneToggle},
    {"Test Printer Connection", PPIdTestPrint},
    {"Version", PPIdVersion},
};

void addCommandsMenu(PPPreviewRun& run) {
  PPPopupMenu& commands = run.ui.pageMenu->addSubmenu("Commands");
  for (int id : kToolbarCommands) {
    if (id == 0) {
      commands.addItem("-", PPIdSeparator);
      continue;
    }
    commands.addItem(PPToolTipText(id), id);
    if (id == PPIdZoom && run.ui.zoomMenu) commands.addSubmenu("Zoom", *run.ui.zoomMenu);
  }
  commands.addItem("-", PPIdSeparator);
  for (const KeyCommand& k : kKeyCommands) commands.addItem(k.caption, k.id);
}

}  // namespace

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

void PPBuildZoomMenu(PPPreviewRun& run) {
  run.ui.zoomMenu = std::make_unique<PPPopupMenu>();
  const char* const captions[9] = {"Page", "Dual Page", "Width", "25%", "50%",
                                   "75%",  "100%",      "200%",  "400%"};
  for (int level = 1; level <= 9; ++level)
    run.ui.zoomMenu->addItem(captions[level - 1], PPZoomId(level));
  run.ui.zoomMenu->showKeys(PPPreviewAccelerators());
}

void PPBuildPageMenu(PPPreviewRun& run) {
  run.ui.pageMenu = std::make_unique<PPPopupMenu>();
  struct Item { const char* caption; int id; };
  const Item items[] = {
      {"Display First Page", PPIdFirstPage},
      {"Display Last Page", PPIdLastPage},
      {"-", PPIdSeparator},
      {"Prior Page", PPIdPriorPage},
      {"Next Page", PPIdNextPage},
      {"-", PPIdSeparator},
      {"Copy Page Image", PPIdCopyPageImage},
      {"Save Page Image As BMP", PPIdSavePageBmp},
      {"Save Page Image As JPG", PPIdSavePageJpg},
      {"-", PPIdSeparator},
      {"Copy Page Text", PPIdCopyPageText},
      {"Copy Document Text", PPIdCopyDocumentText},
      {"-", PPIdSeparator},
      {"Sort Ascending", PPIdSortAscending},
      {"Sort Descending", PPIdSortDescending},
      {"Natural Order", PPIdNaturalOrder},
      {"-", PPIdSeparator},
      {"Left Justify", PPIdLeftJustify},
      {"Toggle Line Numbers", PPIdLineNumbers},
      {"-", PPIdSeparator},
      {"Open File ...", PPIdOpenFile},
      {"Sample Text ...", PPIdSampleText},
      {"-", PPIdSeparator},
      {"Save As ...", PPIdSaveAs},
      {"Open Saved File (External Client)", PPIdOpenSavedFile},
  };
  for (const Item& item : items) run.ui.pageMenu->addItem(item.caption, item.id);
  run.ui.pageMenu->addItem("-", PPIdSeparator);
  addCommandsMenu(run);
  run.ui.pageMenu->showKeys(PPPreviewAccelerators());
}

void PPMakeAccelerators(PPPreviewRun& run) {
  PPAttachAccelerators(run.ui.dialog, PPPreviewAccelerators());
}

void PPSyncToggleStates(PPPreviewRun& run) {
  const PPSettings& s = run.engine.settings;
  PPHandle toolbar = PPControl(run.ui.dialog, PPIdToolbar);
  struct Toggle { int id; int32_t flag; };
  for (Toggle t : {Toggle{PPIdOrientation, s.PPOrientation}, {PPIdFooter, s.PPShowFooter},
                   {PPIdHeader, s.PPShowHeader}, {PPIdMargins, s.PPMarginOutlines},
                   {PPIdWordWrap, s.PPWordWrap}})
    PPToolbarSetButtonState(toolbar, t.id, PPToolEnabled | (t.flag == 1 ? PPToolPressed : 0));
  if (!run.ui.zoomMenu) return;
  for (int id = PPIdZoomFirst; id <= PPIdZoomLast; ++id) run.ui.zoomMenu->setChecked(id, false);
  if (s.PPZoom >= 1 && s.PPZoom <= 9) run.ui.zoomMenu->setChecked(PPZoomId(s.PPZoom), true);
}
