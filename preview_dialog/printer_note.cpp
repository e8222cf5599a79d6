/*
 * Tells the user, in a status bar made on first need, why pages are shown for the built-in PDF
 * printer. The text is worked out afresh at each call, and the bar is shown or hidden to match.
 */
#include "preview_dialog/printer_note.h"

#include <QWidget>

#include "compose/qt_text.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/translation.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_ids.h"
#include "printing/cups_library.h"
#include "printing/cups_server.h"
#include "printing/printer.h"

namespace {

// isHidden reads the bar's own flag, so a bar with a note counts even before the dialog is on
// screen.
QWidget* shownBar(const PPPreviewRun& run) {
  QWidget* bar = PPWidget(PPControl(run.ui.dialog, PPIdStatusBar));
  return bar && !bar->isHidden() ? bar : nullptr;
}

}  // namespace

std::string PPPrinterNoteText(const PPPreviewRun& run) {
  if (!run.draw.printer || !run.draw.printer->isPdf()) return {};
  PPStatus server = PPPrintServerSilence();
  // The missing library is reported only if the server check found nothing.
  if (server.ok() && PPCupsLibraryMissing()) server = PPStatus::failure(PPCupsError());
  if (server.ok()) return {};
  //: %1 why no print queue can be had, %2 the built-in printer.
  QString note = PPText::tr("%1: the pages are shown for %2")
                     .arg(PPToQString(server.error), QString::fromUtf8(kPPPdfPrinterName));
  if (!note.isEmpty()) note[0] = note[0].toUpper();
  return note.toStdString();
}

void PPShowPrinterNote(PPPreviewRun& run) {
  const std::string note = PPPrinterNoteText(run);
  PPHandle bar = PPControl(run.ui.dialog, PPIdStatusBar);
  if (!bar && note.empty()) return;
  // Taken before the bar is made or changed, so a note that merely changes its words causes no
  // refitting.
  const bool wasShown = shownBar(run) != nullptr;
  if (!bar)
    bar = PPAddControl(PPControlKind::StatusBar, run.ui.dialog, PPIdStatusBar, "", 0, 0, 0, 0);
  PPSetText(bar, note);
  if (QWidget* w = PPWidget(bar)) w->setHidden(note.empty());
  if (wasShown != !note.empty()) PPFitPageView(run);
}

int PPStatusBarHeight(const PPPreviewRun& run) {
  const QWidget* bar = shownBar(run);
  return bar ? bar->height() : 0;
}
