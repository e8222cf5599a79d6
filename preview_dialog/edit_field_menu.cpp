/*
 * One menu, owned by the run, serves the fields: it is built once, and each field's handler looks
 * it up when a request comes.
 */
#include "preview_dialog/edit_field_menu.h"

#include "dialogs/control_properties.h"
#include "dialogs/text_controls.h"
#include "dialogs/translation.h"
#include "preview_dialog/preview_ids.h"

void PPSubclassRangeFields(PPPreviewRun& run) {
  run.ui.editMenu = std::make_unique<PPPopupMenu>();
  run.ui.editMenu->addItem(PPText::tr("Copy").toStdString(), PPIdEditCopy);
  run.ui.editMenu->addItem(PPText::tr("Cut").toStdString(), PPIdEditCut);
  run.ui.editMenu->addItem(PPText::tr("Paste").toStdString(), PPIdEditPaste);
  run.ui.editMenu->addItem(PPText::tr("Delete").toStdString(), PPIdEditDelete);
  PPInstallEditFieldMenu(run, PPControl(run.ui.dialog, PPIdFromField));
  PPInstallEditFieldMenu(run, PPControl(run.ui.dialog, PPIdToField));
}

void PPInstallEditFieldMenu(PPPreviewRun& run, PPHandle field) {
  // The handler keeps this pointer, so it must be taken off before the run goes, as
  // PPRestoreRangeFields does for the two range fields.
  PPPreviewRun* owner = &run;
  PPSetContextMenuHandler(field, [owner](PPHandle control, QPoint screen, bool) {
    // Focus moves first because the edit commands act on the control that has it.
    PPSetFocus(control);
    if (owner->ui.editMenu) owner->ui.editMenu->track(owner->ui.dialog, screen);
  });
}

void PPRestoreRangeFields(PPPreviewRun& run) {
  PPSetContextMenuHandler(PPControl(run.ui.dialog, PPIdFromField), {});
  PPSetContextMenuHandler(PPControl(run.ui.dialog, PPIdToField), {});
}
