#include "page_setup/setup_apply.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "compose/image_preparation.h"
#include "compose/page_fonts.h"
#include "compose/printer_metrics.h"
#include "compose/view_inputs.h"
#include "dialogs/control_properties.h"
#include "engine/text_file.h"
#include "page_setup/setup_controls.h"
#include "preview_dialog/output_commands.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_menus.h"

namespace {

// The document of a name that is new to the run; an unreadable file leaves
// the document as it was.
void readNewDocument(PPEngineState& e, const PPSettings& copy) {
  const std::string name(PPReadText(copy.PPFileName));
  if (PPIsRegularFile(name) && name != PPReadText(e.settings.PPFileName)) PPReadTextFile(name, e.PPDocText);
}

}  // namespace

void PPReadSetupControls(PPSetupState& setup) {
  for (const PPSetupControl& c : PPSetupControls()) {
    const PPHandle control = PPControl(setup.dialog, c.id);
    if (!control) continue;
    if (c.field.kind == PPBindingKind::Flag)
      PPStoreBoundFlag(setup.PPSetupCopy, c.field, PPGetCheck(control));
    else if (c.field.kind != PPBindingKind::None)
      PPStoreBoundText(setup.PPSetupCopy, c.field, PPGetText(control));
  }
}

void PPApplySetup(PPSetupState& setup) {
  PPPreviewRun& run = *setup.run;
  PPEngineState& e = run.engine;
  PPComposeState& d = run.draw;
  PPReadSetupControls(setup);
  readNewDocument(e, setup.PPSetupCopy);
  e.settings = setup.PPSetupCopy;
  const PPSettings& s = e.settings;

  PPBuildPrintFonts(e, d);
  // Orientation and metrics before the screen fonts, so that these scale
  // to the page as it now lies.
  if (d.printer) d.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation));
  PPReadPrinterMetrics(e, d);
  PPPreviewWidth(e, d);
  PPBuildScreenFonts(e, d);
  d.PPHeaderBitmap.reset();
  d.PPFooterBitmap.reset();
  d.PPBackgroundBitmap.reset();
  PPPrepareImages(e, d);

  // Margins, fonts, bands, word wrap and a new document show at once.
  PPSetBandsInForce(e);
  PPFitPageView(run);
  PPRepaginate(run);
  e.PPCurrentPage = std::clamp(e.PPCurrentPage, 1, std::max(1, e.PPMaxPages));

  PPSyncToggleStates(run);
  PPComposePage(run);
}
