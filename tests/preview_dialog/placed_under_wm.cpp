// A preview whose record places it off the screen, opened under a window
// manager: once framed, the whole frame lies on the screen. Exits 0 when it
// does, 1 with the geometries when it does not or no frame came.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>

#include "dialogs/dialog_handles.h"
#include "dialogs/dialog_window.h"
#include "engine/program_folder.h"
#include "preview_dialog/preview_entry.h"
#include "printing/printer.h"

namespace {

// Events handled for `ms` milliseconds, or until `done` holds.
template <class Done>
bool waitFor(int ms, Done done) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (done()) return true;
    QThread::msleep(10);
  }
  return done();
}

void show(const char* what, const QRect& r) {
  std::fprintf(stderr, "%s: %d,%d %dx%d\n", what, r.x(), r.y(), r.width(), r.height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPSettings settings = PPDefaultSettings(host);
  PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
  // A record from another screen: far below and to the right, larger than this one.
  settings.PPDialogX = 40000;
  settings.PPDialogY = 30000;
  settings.PPDialogW = 5000;
  settings.PPDialogH = 4000;
  PPPreviewRun* run = PPStartPreviewRun(settings, "A page of text.");
  if (!run) return 1;
  PPOpenPreviewDialog(*run);
  QWidget* w = PPWidget(run->ui.dialog);
  // A window mapped while the window manager was still starting is never
  // managed; shown again, it is.
  const auto framedNow = [w] { return w->frameGeometry() != w->geometry(); };
  bool framed = waitFor(8000, framedNow);
  for (int again = 0; again < 2 && !framed; ++again) {
    w->hide();
    waitFor(200, [] { return false; });
    w->show();
    framed = waitFor(8000, framedNow);
  }
  // Placed again once framed; the window manager may move it more than once
  // as it frames it.
  const QRect screen = w->screen()->availableGeometry();
  const bool inside =
      framed && waitFor(8000, [&] { return screen.contains(w->frameGeometry()); });
  const QRect frame = w->frameGeometry();
  show("frame", frame);
  show("screen", screen);
  PPEndDialog(run->ui.dialog);
  PPDiscardPreviewRun();
  if (!framed) std::fprintf(stderr, "no window manager framed the window\n");
  return framed && inside ? 0 : 1;
}
