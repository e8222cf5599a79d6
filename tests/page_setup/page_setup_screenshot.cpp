// Draws the page setup dialog over a preview of the welcome settings into
// a PNG file: page_setup_screenshot [--dark] [--scale N] OUT.png
#include "dialogs/dialog_window.h"
#include "engine/program_folder.h"
#include "page_setup/setup_dialog.h"
#include "preview_dialog/preview_entry.h"
#include "printing/printer.h"
#include "support/screenshot_program.h"

int main(int argc, char** argv) {
  return ScreenshotMain(argc, argv, "OUT.png", 1, [](const std::vector<std::string>& words) {
    const char* out = words[0].c_str();
    PPHostContext host;
    host.programFolder = PPProgramFolder();
    host.fileName = host.programFolder + "readme.txt";
    PPSettings settings = PPDefaultSettings(host);
    PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
    PPPreviewRun* run = PPStartPreviewRun(settings, "A page of text.");
    if (!run) return false;
    PPOpenPreviewDialog(*run);
    PPSetupState setup;
    PPOpenSetupDialog(setup, *run);
    const bool saved = SaveDialogImage(setup.dialog, out);
    PPEndDialog(setup.dialog);
    PPEndDialog(run->ui.dialog);
    PPDiscardPreviewRun();
    return saved;
  });
}
