// Draws the page setup dialog over a preview of the welcome settings into
// a PNG file: page_setup_screenshot OUT.png
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "compose/printer.h"
#include "dialogs/dialog_handles.h"
#include "dialogs/dialog_window.h"
#include "engine/program_folder.h"
#include "page_setup/setup_dialog.h"
#include "preview_dialog/preview_entry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  host.fileName = host.programFolder + "readme.txt";
  PPSettings settings = PPDefaultSettings(host);
  PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
  PPPreviewRun* run = PPStartPreviewRun(settings, "A page of text.");
  if (!run) return 1;
  PPOpenPreviewDialog(*run);
  PPSetupState setup;
  PPOpenSetupDialog(setup, *run);
  QApplication::processEvents();
  const bool saved = PPWidget(setup.dialog)->grab().toImage().save(argv[1]);
  PPEndDialog(setup.dialog);
  PPEndDialog(run->ui.dialog);
  PPDiscardPreviewRun();
  return saved ? 0 : 1;
}
