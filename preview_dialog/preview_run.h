// One preview run: the engine's, the drawing side's and the dialog's state,
// from the entry call to its return. One run exists at a time.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

#include "compose/compose_state.h"
#include "dialogs/dialog_handles.h"
#include "dialogs/icons.h"
#include "dialogs/menus.h"
#include "engine/engine_state.h"
#include "printing/queue_job.h"

// Members are released in the reverse of their order here: the fonts, the
// image list, then the menus.
struct PPDialogState {
  PPHandle dialog = 0;
  PPMenuSlot zoomMenu, pageMenu, editMenu;
  PPImageListSlot imageList;
  PPFontSlot smallFont;  // "Tahoma" 8: the toolbar and the three fields
  PPFontSlot boldFont;   // "Tahoma" 10 bold: the page setup's frame captions
  int32_t PPPrinterBusy = 0;
  // Copies, sides and pages per sheet chosen in the print dialog, for
  // every job of this run.
  PPQueueJobOptions printOptions;
  char PPLastSavedFile[260] = {};
  QPoint PPDragAnchor;
};

// When the run ends, the drawing side's fonts, printer and bitmaps go first,
// then the dialog's fonts, image list and menus; PPCloseRun has detached the
// surface before.
struct PPPreviewRun {
  PPEngineState engine;
  PPDialogState ui;
  PPComposeState draw;
};

// The run in progress, or null.
PPPreviewRun* PPCurrentRun();
