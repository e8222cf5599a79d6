// The preview with a print server that does not answer: it shows the pages
// for the built-in printer and says so in a status bar along its bottom
// edge, below the page view, also once it is resized. Without that there is
// no status bar and the page view reaches the bottom edge.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "dialogs/dialog_window.h"
#include "engine/page_geometry.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_ids.h"
#include "printing/printer.h"
#include "printing/silent_server.h"

namespace {

using printing_test::Listening;
using printing_test::SilentServer;

// A preview run of `printer` from a fresh record, its dialog open; every
// message box it asks is answered and counted.
struct Preview {
  int asked = 0;
  PPDialogResponderScope responder{[this](const PPDialogRequest&) {
    ++asked;
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  }};
  PPPreviewRun* run = nullptr;

  explicit Preview(const std::string& printer) {
    PPHostContext host;
    host.programFolder = "/nonexistent/";
    PPSettings settings = PPDefaultSettings(host);
    PPStoreText(settings.PPPrinterName, printer);
    run = PPStartPreviewRun(settings, "first page\r\n.Page\r\nsecond page");
    if (run) PPOpenPreviewDialog(*run);
    QApplication::processEvents();
  }
  ~Preview() {
    if (!PPCurrentRun()) return;
    if (PPWidget(run->ui.dialog)) PPEndDialog(run->ui.dialog);
    PPDiscardPreviewRun();
  }
  PPHandle control(int id) const { return PPControl(run->ui.dialog, id); }
};

// The page view lies between the toolbar strip and the status bar, which
// ends at the client area's bottom edge.
void expectViewAboveBar(const Preview& p) {
  const QSize client = PPDialogClientSize(p.run->ui.dialog);
  const QRect view = PPControlGeometry(p.control(PPIdPageView));
  const QRect bar = PPControlGeometry(p.control(PPIdStatusBar));
  ASSERT_GT(bar.height(), 0);
  EXPECT_TRUE(PPWidget(p.control(PPIdStatusBar))->isVisible());
  EXPECT_EQ(bar.bottom(), client.height() - 1);
  EXPECT_EQ(bar.width(), client.width());
  EXPECT_EQ(view.top(), kPPToolbarStrip);
  EXPECT_EQ(view.bottom() + 1, bar.top());
  EXPECT_EQ(p.run->draw.clientH, client.height() - bar.height());
}

// The record names no printer, or a queue.
class SilentServerPreview : public testing::TestWithParam<const char*> {};

TEST_P(SilentServerPreview, ShowsTheBuiltInPrintersPagesAndSaysSo) {
  SilentServer server(Listening::UnixSocket);
  cupsSetServer(server.place().c_str());
  {
    const Preview p(GetParam());
    ASSERT_NE(p.run, nullptr);
    EXPECT_EQ(p.asked, 0) << "no message box";
    ASSERT_NE(p.run->draw.printer, nullptr);
    EXPECT_EQ(p.run->draw.printer->name(), kPPPdfPrinterName);
    ASSERT_NE(p.control(PPIdStatusBar), 0);
    EXPECT_EQ(PPGetText(p.control(PPIdStatusBar)),
              "The print server at " + server.place() +
                  " does not answer: the pages are shown for PDF File");
    expectViewAboveBar(p);
    const QSize client = PPDialogClientSize(p.run->ui.dialog);
    PPSetDialogClientSize(p.run->ui.dialog, client.width() + 40, client.height() + 80);
    QApplication::processEvents();
    expectViewAboveBar(p);
  }
  cupsSetServer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(RecordPrinter, SilentServerPreview, testing::Values("", "Capture"),
                         [](const testing::TestParamInfo<const char*>& printer) {
                           return std::string(*printer.param ? "a_queue" : "none");
                         });

TEST(SilentServerPreviewNote, NoneWithoutSilence) {
  struct Case {
    const char* what;
    const char* printer;
    bool silentServer;  // else none at all
  };
  const Case cases[] = {
      {"the built-in printer named: the server is not asked", "PDF File", true},
      {"no server at all", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<SilentServer> server;
    if (c.silentServer) server = std::make_unique<SilentServer>(Listening::UnixSocket);
    cupsSetServer(server ? server->place().c_str() : "/nonexistent/folioscope/cups.sock");
    {
      const Preview p(c.printer);
      ASSERT_NE(p.run, nullptr);
      EXPECT_EQ(p.run->draw.printer->name(), kPPPdfPrinterName);
      EXPECT_EQ(p.control(PPIdStatusBar), 0);
      const QSize client = PPDialogClientSize(p.run->ui.dialog);
      EXPECT_EQ(PPControlGeometry(p.control(PPIdPageView)).bottom(), client.height() - 1);
      EXPECT_EQ(p.run->draw.clientH, client.height());
    }
    if (server) {
      EXPECT_EQ(server->connections(), 0);
    }
    cupsSetServer(nullptr);
  }
}

}  // namespace
