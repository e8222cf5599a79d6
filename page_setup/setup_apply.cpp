#include "page_setup/setup_apply.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "dialogs/control_properties.h"
#include "engine/text_file.h"
#include "page_setup/setup_controls.h"
#include "preview_dialog/preview_recompute.h"
#include "printing/printer.h"

namespace {

// The document of a name that is new to the run; an unreadable file leaves
// the document as it was.
void readNewDocument(PPEngineState& e, const PPSettings& copy) {
  const std::string name(PPReadText(copy.PPFileName));
  std::string text;
  if (PPIsRegularFile(name) && name != PPReadText(e.settings.PPFileName) &&
      PPReadTextFile(name, text))
    e.PPDocText = std::move(text);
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

  // The printer's orientation before its metrics, so that the screen fonts
  // scale to the page as it now lies. Margins, fonts, bands, word wrap and a
  // new document show at once; the page shown stays within the new division.
  if (d.printer) d.printer->setOrientation(PPPrinterOrientationFor(s.PPOrientation));
  PPRecompute(run, PPStale::Metrics | PPStale::Bands | PPStale::PrintFonts | PPStale::View |
                       PPStale::ScreenFonts | PPStale::Pages);
  e.PPCurrentPage = std::clamp(e.PPCurrentPage, 1, std::max(1, e.PPMaxPages));
  PPRecompute(run, PPStale::Images | PPStale::Page | PPStale::Toggles);
}
