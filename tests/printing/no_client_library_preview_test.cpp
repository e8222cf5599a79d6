// The preview where the print server's client library cannot be loaded (the
// test runs with a libcups.so.2 the loader finds first and cannot load): it
// shows the pages for the built-in printer and says why in its status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "dialogs/dialog_window.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_ids.h"
#include "printing/cups_library.h"
#include "printing/printer.h"

namespace {

TEST(NoClientLibraryPreview, ShowsTheBuiltInPrintersPagesAndSaysWhy) {
  int asked = 0;
  const PPDialogResponderScope responder([&asked](const PPDialogRequest&) {
    ++asked;
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  });
  PPHostContext host;
  host.programFolder = "/nonexistent/";
  const PPSettings settings = PPDefaultSettings(host);
  PPPreviewRun* run = PPStartPreviewRun(settings, "first page\r\n.Page\r\nsecond page");
  ASSERT_NE(run, nullptr);
  PPOpenPreviewDialog(*run);
  QApplication::processEvents();
  ASSERT_TRUE(PPCupsLibraryMissing()) << "the test's libcups.so.2 was loaded: " << PPCupsError();
  ASSERT_NE(run->draw.printer, nullptr);
  EXPECT_EQ(run->draw.printer->name(), kPPPdfPrinterName);
  const PPHandle bar = PPControl(run->ui.dialog, PPIdStatusBar);
  ASSERT_NE(PPWidget(bar), nullptr);
  EXPECT_TRUE(PPWidget(bar)->isVisible());
  EXPECT_EQ(PPGetText(bar), "Printing to print queues needs libcups2: " FOLIOSCOPE_BROKEN_CUPS
                            ": file too short: the pages are shown for PDF File");
  EXPECT_EQ(asked, 0) << "no message box: the pages are there";
  PPEndDialog(run->ui.dialog);
  PPDiscardPreviewRun();
}

}  // namespace
