/*
 * Each command takes its input from the run or from a dialog, calls an output operation on the
 * engine or drawing state, and turns a failed write or job into a message box. An empty path from
 * a file dialog ends the command with nothing changed. Opening a file, loading the sample and
 * choosing a printer finish by passing PPRecompute the parts gone stale. The commands that use a
 * printer share the run's one surface, which has to let go of a printer before that printer is
 * closed or replaced.
 */
#include "preview_dialog/output_commands.h"

#include <QCoreApplication>
#include <filesystem>

#include "compose/qt_text.h"
#include "compose/run_printer.h"
#include "dialogs/common_dialogs.h"
#include "dialogs/control_properties.h"
#include "dialogs/message_box.h"
#include "dialogs/printer_dialog.h"
#include "dialogs/shell_open.h"
#include "dialogs/translation.h"
#include "dialogs/user_feedback.h"
#include "engine/text_file.h"
#include "output/document_text.h"
#include "output/page_export.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/preview_recompute.h"
#include "preview_dialog/printer_note.h"

namespace {

constexpr int kDialogOffset = 100;

// Removes one leading dot, for the file dialogs: ".txt" gives "txt", while "txt" and an empty
// string come back unchanged.
std::string withoutDot(const std::string& extension) {
  return !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
}

// A command that failed says why, as the command line would, in a box.
void sayFailure(PPPreviewRun& run, const std::string& text, const std::string& title) {
  QString sentence = PPToQString(text);
  // The sentences are worded to stand inside a longer one, so the capital is made only here; an
  // empty text has no first letter to index.
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
  (void)PPMessageBox(run.ui.dialog, sentence.toStdString(), title, PPMessageButtons::Ok,
                     PPMessageIcon::Exclamation);
}

// "cannot write PATH: CAUSE".
std::string cannotWrite(const std::string& path, const std::string& cause) {
  //: %1 a file's path, %2 the cause; it may stand as the cause of a failed job.
  return PPText::tr("cannot write %1: %2").arg(PPToQString(path), PPToQString(cause)).toStdString();
}

// PPJobFailedText in the user's language: "the job to PRINTER failed: CAUSE".
std::string jobFailedText(const PPPrintJobResult& job) {
  //: The printer in "the job to %1 failed" when it has no name.
  const QString printer =
      job.printer.empty() ? PPText::tr("the printer") : PPToQString(job.printer);
  //: The cause of a failed job when nothing else tells it.
  const QString untold = PPText::tr("it was not delivered");
  const std::string& cause = job.status.error;
  // The generic not-delivered text gives way to its translation, and a more specific cause is
  // passed on as it stands.
  const QString reason =
      cause.empty() || cause == kPPJobNotDelivered ? untold : PPToQString(cause);
  //: The box begins with the first letter made a capital.
  return PPText::tr("the job to %1 failed: %2").arg(printer, reason).toStdString();
}

void sayJobFailure(PPPreviewRun& run, const PPPrintJobResult& job) {
  sayFailure(run, jobFailedText(job), PPTr(kPPPrintFailureTitle));
}

// Silent on success, so that callers can pass the status of a write straight in.
void sayWriteFailure(PPPreviewRun& run, const PPStatus& written, const std::string& path,
                     const std::string& title) {
  if (!written.ok()) sayFailure(run, cannotWrite(path, written.error), title);
}

// The chooser's filter as the file dialogs take it.
std::vector<PPFileFilter> filtersOf(const PPFileChooser& chooser) {
  return {{chooser.filterDescription, chooser.filterPattern}};
}

std::string askSave(PPPreviewRun& run, const PPFileChooser& chooser) {
  return PPSaveFileDialog(run.ui.dialog, kDialogOffset, kDialogOffset, chooser.title,
                          chooser.initialFolder, filtersOf(chooser), chooser.initialName,
                          withoutDot(chooser.defaultExtension));
}

}  // namespace

void PPRunPrintJob(PPPreviewRun& run, PPPrintScope scope) {
  PPPrintJobRequest request;
  request.scope = scope;
  // The fields' text goes along unparsed and whatever the scope is; nothing is checked here.
  request.fromText = PPGetText(PPControl(run.ui.dialog, PPIdFromField));
  request.toText = PPGetText(PPControl(run.ui.dialog, PPIdToField));
  request.jobOptions = run.ui.printOptions;
  // Events are handled between pages so that the window repaints, but user input waits: a click or
  // key let through here could start another command while the job is using the same engine and
  // drawing state.
  request.progress = [](int32_t, int32_t) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  PPPrintJobResult job;
  {
    // The block ends the wait pointer before a failure box can open.
    const PPWaitPointerScope waiting;
    job = PPPrintJob(run.engine, run.draw, request);
  }
  if (job.status.ok()) return;
  // A job written to a file names that file in its cause: "disk full" for out.pdf becomes "cannot
  // write out.pdf: disk full", which jobFailedText then puts after "the job to PRINTER failed: ".
  // The generic not-delivered error stays unwrapped, because jobFailedText recognises it by
  // comparing the whole text.
  if (!job.target.empty() && job.status.error != kPPJobNotDelivered)
    job.status.error = cannotWrite(job.target, job.status.error);
  sayJobFailure(run, job);
}

void PPTestPrint(PPPreviewRun& run) {
  PPEngineState& e = run.engine;
  PPComposeState& d = run.draw;
  (void)PPAttachPrinter(e, d);
  // Attaching can leave no printer; the test line is then skipped, but the surface still goes back
  // to the page view below.
  if (d.printer) {
    PPSurface& s = d.surface;
    s.attachPrinter(d.printer.get());
    s.selectFont(d.PPBodyFont.get());
    s.moveTo(0, 0);
    s.print("Printer connection is working!");
    s.formFeed();
    // The surface was given a raw pointer, so it lets go before the printer closes. The status of
    // the close is what tells whether the line was delivered.
    s.detach();
    if (const PPStatus sent = d.printer->close(); !sent.ok()) {
      PPPrintJobResult job;
      // Name and file are taken from this printer now, before attaching again below can replace
      // it.
      job.printer = d.printer->name();
      job.status = sent;
      if (!d.printer->documentFile().empty())
        job.status.error = cannotWrite(d.printer->documentFile(), sent.error);
      sayJobFailure(run, job);
    }
  }
  (void)PPAttachPrinter(e, d);
  // The test took the surface away from the preview; without this, later drawing would have no
  // canvas.
  d.surface.attachCanvas(d.pageView);
}

void PPSelectPrinter(PPPreviewRun& run) {
  // Turns away a second call that arrives while the dialog is open. The flag stays set until the
  // recompute is done, so a return added in between must clear it.
  if (run.ui.PPPrinterBusy) return;
  run.ui.PPPrinterBusy = 1;
  PPEngineState& e = run.engine;
  PPComposeState& d = run.draw;
  PPPrintChoice current;
  current.printer = std::string(PPReadText(e.settings.PPPrinterName));
  if (d.printer) current.paper = d.printer->paperName();
  current.options = run.ui.printOptions;
  const PPPrintChoice chosen = PPPrintDialog(run.ui.dialog, current);
  if (!chosen.printer.empty()) {
    // The surface points at the old printer without owning it, so it must detach before the
    // assignment below destroys that printer.
    if (d.surface.printer()) d.surface.detach();
    d.printer = PPPrinter::attach(chosen.printer);
    // Stored before PPApplyPaperChoice, which is handed nothing but the drawing state.
    d.paperChoice = {chosen.printer, chosen.paper};
    if (d.printer) {
      d.printer->setOrientation(PPPrinterOrientationFor(e.settings.PPOrientation));
      PPApplyPaperChoice(d);
    }
    run.ui.printOptions = chosen.options;
  }
  // The choice was cancelled or the chosen printer could not be attached. The record still names
  // the earlier printer, as it is rewritten only further down, so attaching from the record goes
  // back to that one.
  if (!d.printer || chosen.printer.empty()) (void)PPAttachPrinter(e, d);
  PPShowPrinterNote(run);
  // The new printer's paper sets the screen fonts' scale.
  PPStaleSet stale = PPStale::View | PPStale::ScreenFonts | PPStale::Pages | PPStale::Page;
  // The record takes orientation and name from the printer really attached, whichever way it came,
  // so the two agree. With no printer the record keeps its values, and metrics and toggles are not
  // marked stale.
  if (d.printer) {
    e.settings.PPOrientation = PPRecordOrientationFor(d.printer->orientation());
    PPStoreText(e.settings.PPPrinterName, d.printer->name());
    stale = stale | PPStale::Metrics | PPStale::Toggles;
  }
  PPRecompute(run, stale);
  run.ui.PPPrinterBusy = 0;
  PPSetFocus(PPControl(run.ui.dialog, PPIdFromField));
}

void PPExportPageBmp(PPPreviewRun& run) {
  // The path is asked for first; the image is made only once there is one.
  const std::string path = askSave(run, PPPageImageChooser(run.engine, PPPageImageFormat::Bmp));
  if (!path.empty())
    sayWriteFailure(run, PPExportPageBmpTo(run.draw, path), path,
                    PPText::tr("Save Page Image As BMP").toStdString());
}

void PPExportPageJpg(PPPreviewRun& run) {
  const std::string path = askSave(run, PPPageImageChooser(run.engine, PPPageImageFormat::Jpg));
  if (!path.empty())
    sayWriteFailure(run, PPExportPageJpgTo(run.draw, path), path,
                    PPText::tr("Save Page Image As JPG").toStdString());
}

void PPSaveDocumentText(PPPreviewRun& run) {
  const std::string path = askSave(run, PPSaveTextChooser(run.engine));
  if (path.empty()) return;
  // The path is kept before the write is tried and whatever comes of it, which is why
  // PPOpenSavedFile checks for a regular file first.
  PPStoreText(run.ui.PPLastSavedFile, path);
  sayWriteFailure(run, PPSaveLinesTo(run.engine, path), path,
                  PPText::tr("Save As ...").toStdString());
}

std::string PPPickTextFile(PPPreviewRun& run) {
  const PPFileChooser chooser = PPOpenTextChooser(run.engine);
  return PPOpenFileDialog(run.ui.dialog, kDialogOffset, kDialogOffset, chooser.title,
                          chooser.initialFolder, filtersOf(chooser), "",
                          withoutDot(chooser.defaultExtension));
}

void PPOpenDocumentFile(PPPreviewRun& run) {
  const std::string path = PPPickTextFile(run);
  if (!PPIsRegularFile(path)) return;
  std::string text;
  // Read into a local string, so that a failed read leaves the document, its recorded name and the
  // pages as they were.
  if (!PPReadTextFile(path, text)) return;
  PPStoreText(run.engine.settings.PPFileName, path);
  run.engine.PPDocText = std::move(text);
  PPRecompute(run, PPStale::Pages | PPStale::Page);
}

void PPLoadSampleText(PPPreviewRun& run) {
  run.engine.PPDocText = PPDemoText();
  run.engine.PPCurrentPage = 1;
  PPRecompute(run, PPStale::Pages | PPStale::Page);
}

void PPOpenSavedFile(PPPreviewRun& run) {
  const std::string saved(PPReadText(run.ui.PPLastSavedFile));
  // An empty path, or a file removed since it was saved, fails this test and gives just a beep.
  if (PPIsRegularFile(saved))
    (void)PPShellOpen(saved);
  else
    PPBeep();
}
