// The preview's print, export and document commands: the dialogs around
// the output operations.
#pragma once

#include <QtGlobal>
#include <string>

#include "output/print_job.h"
#include "preview_dialog/preview_run.h"

// The title of the box that says why a job was not delivered, before it is
// translated.
inline constexpr const char* kPPPrintFailureTitle = QT_TRANSLATE_NOOP("PPText", "Print Job");

// Runs a print job with the hourglass shown, the window repainting between
// pages; the range comes from the From and To fields. A job that was not
// delivered says why in a box; so do the commands below that write a file.
void PPRunPrintJob(PPPreviewRun& run, PPPrintScope scope);
// The printer test: one line on the record's printer, then that printer again.
void PPTestPrint(PPPreviewRun& run);
// Printer choice; a cancelled choice keeps the record's printer.
void PPSelectPrinter(PPPreviewRun& run);

void PPExportPageBmp(PPPreviewRun& run);
void PPExportPageJpg(PPPreviewRun& run);
void PPSaveDocumentText(PPPreviewRun& run);
// The chosen text file's path, or empty when cancelled.
std::string PPPickTextFile(PPPreviewRun& run);
void PPOpenDocumentFile(PPPreviewRun& run);
void PPLoadSampleText(PPPreviewRun& run);
void PPOpenSavedFile(PPPreviewRun& run);
