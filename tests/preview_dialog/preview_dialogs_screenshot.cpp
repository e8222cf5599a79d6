// Draws one of the preview's dialogs over a preview of a short document
// into a PNG file: preview_dialogs_screenshot print|properties|font OUT.png
#include <cstring>
#include <string>

#include "dialogs/common_dialogs.h"
#include "dialogs/dialog_window.h"
#include "dialogs/printer_dialog.h"
#include "engine/program_folder.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"
#include "printing/printer.h"
#include "support/screenshot_program.h"

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "print" && kind != "properties" && kind != "font") {
    std::fprintf(stderr, "usage: %s print|properties|font OUT.png\n", argv[0]);
    return 2;
  }
  return ScreenshotMain(argc - 1, argv + 1, [&kind](const char* out) {
    PPHostContext host;
    host.programFolder = PPProgramFolder();
    host.fileName = host.programFolder + "readme.txt";
    PPSettings settings = PPDefaultSettings(host);
    PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
    PPPreviewRun* run = PPStartPreviewRun(settings, "A page of text.");
    if (!run) return false;
    PPOpenPreviewDialog(*run);
    const PPHandle owner = run->ui.dialog;
    const bool saved = SaveModalImage(out, [&] {
      if (kind == "print") {
        PPPrintChoice current;
        current.printer = kPPPdfPrinterName;
        (void)PPPrintDialog(owner, current);
      } else if (kind == "properties") {
        PPShowProperties(*run);
      } else {
        const PPSettings& s = run->engine.settings;
        (void)PPFontDialog(owner, 100, 100,
                           {std::string(PPReadText(s.PPHeaderFontName)), 12, s.PPHeaderFontStyle},
                           true);
      }
    });
    PPEndDialog(run->ui.dialog);
    PPDiscardPreviewRun();
    return saved;
  });
}
