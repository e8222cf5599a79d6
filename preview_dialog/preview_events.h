// The preview dialog's event handling: every toolbar button, menu item and
// accelerator becomes a command, followed by the recomputations it needs.
#pragma once

#include <functional>

#include "dialogs/dialog_events.h"
#include "engine/scoped_value.h"
#include "preview_dialog/preview_run.h"

int PPPreviewDialogProc(PPPreviewRun& run, const PPDialogEvent& event);
// One command by its id; other numbers do nothing.
void PPRunCommand(PPPreviewRun& run, int id);
// What the dialog's end does: the surface detached, the dialog's position
// and client size stored in the record, the range fields and accelerators
// given back. The run's fonts, image list, printer, bitmaps and menus go
// when the run itself ends.
void PPCloseRun(PPPreviewRun& run);

// What the "Settings" command runs: the page setup dialog registers itself.
using PPSettingsCommand = std::function<void(PPPreviewRun&)>;
// The "Settings" command for the lifetime of the scope; the one set before
// comes back at its end.
class PPSettingsCommandScope {
 public:
  explicit PPSettingsCommandScope(PPSettingsCommand command);

 private:
  PPScopedValue<PPSettingsCommand> value_;
};
