// A preview run on the built-in PDF printer, its dialog open without a
// modal loop; message boxes and common dialogs are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "dialogs/dialog_window.h"
#include "dialogs/shell_open.h"
#include "engine/pagination.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_ids.h"
#include "printing/printer.h"

// `pages` pages of one line each, ended by page-break lines.
inline std::string pagedDocument(int pages) {
  // The marker goes between pages only: two pages give "text of page 1", ".Page", "text of page
  // 2".
  std::vector<std::string> lines;
  for (int p = 1; p <= pages; ++p) {
    lines.push_back("text of page " + std::to_string(p));
    if (p < pages) lines.push_back(".Page");
  }
  return PPJoinLines(lines);
}

// Numbers start at 0 and there are no page-break lines, so the page count depends on the lines per
// page alone.
inline std::string numberedTextLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  return PPJoinLines(lines);
}

// The order of the members matters: the responder and the opener write to the members above them,
// so they are built later and destroyed earlier. Their lambdas hold this, so a fixture must stay
// where it was built.
struct PreviewFixture {
  PPSettings settings;
  std::vector<PPDialogRequest> asked;
  PPDialogAnswer answer;  // what the next dialog gets
  std::vector<std::string> opened;
  PPPreviewRun* run = nullptr;
  PPDialogResponderScope responder{[this](const PPDialogRequest& r) {
    asked.push_back(r);
    return answer;
  }};
  PPShellOpenerScope shellOpener{[this](const std::string& target) {
    opened.push_back(target);
    return true;
  }};

  explicit PreviewFixture(std::string text = pagedDocument(3), int zoom = 7) {
    PPHostContext host;
    // No such folder exists, so the preview finds no image files there, whatever is installed on
    // the machine.
    host.programFolder = "/nonexistent/";
    settings = PPDefaultSettings(host);
    PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
    settings.PPZoom = zoom;
    start(std::move(text));
  }
  ~PreviewFixture() {
    // A test may have closed the dialog or finished the run itself, so each is checked before it
    // is ended. The dialog goes first, as it works on the run.
    if (PPCurrentRun()) {
      if (PPWidget(run->ui.dialog)) PPEndDialog(run->ui.dialog);
      PPDiscardPreviewRun();
    }
  }
  // Kept out of the constructor because ASSERT_NE returns from the function, which googletest
  // allows only where the return type is void.
  void start(std::string text) {
    run = PPStartPreviewRun(settings, text);
    ASSERT_NE(run, nullptr);
    PPOpenPreviewDialog(*run);
    QApplication::processEvents();
  }

  PPHandle dialog() const { return run->ui.dialog; }
  PPHandle control(int id) const { return PPControl(dialog(), id); }
  QWidget* widget(int id) const { return PPWidget(control(id)); }
  // Calls the handler directly, without passing through a button, menu or accelerator.
  void command(int id) { PPRunCommand(*run, id); }
  std::string caption() const { return PPGetText(dialog()); }
  int page() const { return run->engine.PPCurrentPage; }
  const PPPlacement& placement() const { return run->draw.placement; }
  QSize canvas() const { return run->draw.pageView->canvasSize(); }
  QSize viewSize() const {
    return QSize(run->draw.clientW, run->draw.clientH - kPPToolbarStrip);
  }
  // The current run is checked first, since run may no longer be usable once the run has ended.
  bool open() const { return PPCurrentRun() && PPWidget(run->ui.dialog); }
};
