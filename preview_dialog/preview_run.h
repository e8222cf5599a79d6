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

struct PPDialogState {
  PPHandle dialog = 0;
  PPImageListSlot imageList;
  PPFontSlot smallFont;  // "Tahoma" 8: the toolbar and the three fields
  PPFontSlot boldFont;   // "Tahoma" 10 bold: the page setup's frame captions
  PPMenuSlot zoomMenu, pageMenu, editMenu;
  int32_t PPPrinterBusy = 0;
  char PPLastSavedFile[260] = {};
  QPoint PPDragAnchor;
};

struct PPPreviewRun {
  PPEngineState engine;
  PPComposeState draw;
  PPDialogState ui;
};

// The run in progress, or null.
PPPreviewRun* PPCurrentRun();
