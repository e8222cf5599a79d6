// Draws the preview into a PNG file, at a zoom level or with one of its
// dialogs over a preview of a short document:
//   preview_dialogs_screenshot [--dark] [--scale N] KIND OUT.png
// KIND: zoom100, zoompage or zoomdual (the demonstration text at 100 %,
// the whole page or two pages), print, properties or font (a dialog).
#include <cstring>
#include <string>

#include "dialogs/common_dialogs.h"
#include "dialogs/dialog_window.h"
#include "dialogs/printer_dialog.h"
#include "engine/program_folder.h"
#include "output/document_text.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"
#include "printing/printer.h"
#include "support/screenshot_program.h"

namespace {

// The zoom level a zoom picture shows, or 0 for a dialog's picture.
int zoomOf(const std::string& kind) {
  if (kind == "zoom100") return 7;
  if (kind == "zoompage") return 1;
  if (kind == "zoomdual") return 2;
  return 0;
}

bool known(const std::string& kind) {
  return zoomOf(kind) || kind == "print" || kind == "properties" || kind == "font";
}

void showDialog(const std::string& kind, PPPreviewRun& run) {
  const PPHandle owner = run.ui.dialog;
  if (kind == "print") {
    PPPrintChoice current;
    current.printer = kPPPdfPrinterName;
    (void)PPPrintDialog(owner, current);
  } else if (kind == "properties") {
    PPShowProperties(run);
  } else {
    const PPSettings& s = run.engine.settings;
    (void)PPFontDialog(owner, 100, 100,
                       {std::string(PPReadText(s.PPHeaderFontName)), 12, s.PPHeaderFontStyle},
                       true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "zoom100|zoompage|zoomdual|print|properties|font OUT.png";
  return ScreenshotMain(argc, argv, usage, 2, [&](const std::vector<std::string>& words) {
    const std::string& kind = words[0];
    const char* out = words[1].c_str();
    if (!known(kind)) {
      std::fprintf(stderr, "usage: %s [--dark] [--scale N] %s\n", argv[0], usage);
      return false;
    }
    PPHostContext host;
    host.programFolder = PPProgramFolder();
    host.fileName = host.programFolder + "readme.txt";
    PPSettings settings = PPDefaultSettings(host);
    PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
    const int zoom = zoomOf(kind);
    if (zoom) settings.PPZoom = zoom;
    PPPreviewRun* run = PPStartPreviewRun(settings, zoom ? PPDemoText() : "A page of text.");
    if (!run) return false;
    PPOpenPreviewDialog(*run);
    const bool saved = zoom ? SaveDialogImage(run->ui.dialog, out)
                            : SaveModalImage(out, [&] { showDialog(kind, *run); });
    PPEndDialog(run->ui.dialog);
    PPDiscardPreviewRun();
    return saved;
  });
}
