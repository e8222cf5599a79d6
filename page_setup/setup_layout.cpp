/*
 * Builds the page setup dialog in two stages that share the PPSetupControls table and the working
 * copy. Creation stores the run, copies its record and adds the controls with their first texts;
 * filling, on the dialog's init, adds what needs existing controls: menus, fonts, ticks and swatch
 * colours. Filling relies on the run and dialog handle that creation stored.
 */
#include "page_setup/setup_layout.h"

#include <string>

#include "compose/surface.h"
#include "dialogs/control_properties.h"
#include "dialogs/dialog_window.h"
#include "dialogs/translation.h"
#include "page_setup/setup_controls.h"
#include "page_setup/setup_ids.h"
#include "preview_dialog/edit_field_menu.h"

namespace {

constexpr int kClientW = 670;
constexpr int kClientH = 460;
// The window's top left, from the preview dialog's client-area origin.
constexpr QPoint kOffset(100, 150);

// What a control shows first: a text box its field, an image button its
// icon, the others their caption in the user's language.
std::string captionOf(const PPSetupState& setup, const PPSetupControl& c) {
  if (c.kind == PPControlKind::TextBox) return PPBoundText(setup.PPSetupCopy, c.field);
  if (c.kind == PPControlKind::ImageButton) return c.caption;
  return PPTr(c.caption);
}

}  // namespace

void PPCreateSetupDialog(PPSetupState& setup, PPPreviewRun& run) {
  setup.run = &run;
  const QPoint at = PPClientToScreen(run.ui.dialog, kOffset);
  setup.dialog = PPNewDialog(run.ui.dialog, PPText::tr("Page Setup").toStdString(), at.x(),
                             at.y(), kClientW, kClientH, PPStyleSystemMenu);
  PPKeepDialogOnScreen(setup.dialog, QSize(kClientW, kClientH));
  PPSetDialogIcon(setup.dialog, "ppmargins");
  // The copy is taken before the controls are added, since captionOf reads the text boxes' first
  // contents from it.
  setup.PPSetupCopy = run.engine.settings;
  for (const PPSetupControl& c : PPSetupControls())
    PPAddControl(c.kind, setup.dialog, c.id, captionOf(setup, c), c.x, c.y, c.width, c.height,
                 c.style, c.exStyle);
}

void PPFillSetupControls(PPSetupState& setup) {
  PPPreviewRun& run = *setup.run;
  const PPHandle dialog = setup.dialog;
  for (int id = PPIdEditMenuFirst; id <= PPIdEditMenuLast; ++id)
    PPInstallEditFieldMenu(run, PPControl(dialog, id));
  // The range spans 77 ids for 72 controls, so numbers without a control are skipped.
  if (run.ui.smallFont)
    for (int id = PPIdSetupFirst; id <= PPIdSetupLast; ++id)
      if (PPHandle control = PPControl(dialog, id)) PPSetControlFont(control, *run.ui.smallFont);
  // This has to follow the small font: the three frames lie in that range too and would otherwise
  // lose their bold.
  if (run.ui.boldFont)
    for (int id : {PPIdMainBodyFrame, PPIdHeaderFrame, PPIdFooterFrame})
      PPSetControlFont(PPControl(dialog, id), *run.ui.boldFont);
  // Only ticks are set here; the text boxes got their contents when they were created.
  for (const PPSetupControl& c : PPSetupControls())
    if (c.field.kind == PPBindingKind::Flag)
      PPSetCheck(PPControl(dialog, c.id), PPBoundFlag(setup.PPSetupCopy, c.field));
  PPShowSwatchColour(setup, PPIdTextColorSwatch, setup.PPSetupCopy.PPTextColor);
  PPShowSwatchColour(setup, PPIdBGColorSwatch, setup.PPSetupCopy.PPBGColor);
}

void PPShowSwatchColour(PPSetupState& setup, int swatchId, int32_t colour) {
  PPSetControlColours(PPControl(setup.dialog, swatchId), 0, PPRecordColour(colour));
}
