// Printers as a CUPS queue describes them: the test server's Capture queue
// has Letter paper, 600 pixels per inch and 0.25-inch unprintable edges.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "compose/compose_state.h"
#include "compose/page_fonts.h"
#include "compose/printer_page.h"
#include "compose/run_printer.h"
#include "engine/pagination.h"
#include "printing/printer_metrics.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// Orientation 1 is portrait and 0 is landscape, as the paper sizes expected below show. It is
// always set, so the default settings do not decide it.
PPEngineState recordFor(const char* printer, int orientation = 1) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  PPStoreText(run.settings.PPPrinterName, printer);
  run.settings.PPOrientation = orientation;
  return run;
}

TEST(CupsPrinter, QueueMetricsAreTheQueuesOwn) {
  struct Case { int orientation; int32_t paperW, paperH; float inchesW, inchesH; };
  // At 600 pixels per inch, 8.5 inches make 5100 pixels and 11 inches 6600; landscape swaps the
  // two.
  for (auto c : {Case{1, 5100, 6600, 8.5f, 11.0f}, Case{0, 6600, 5100, 11.0f, 8.5f}}) {
    PPEngineState run = recordFor("Capture", c.orientation);
    PPComposeState draw;
    ASSERT_TRUE(PPAttachPrinter(run, draw).ok());
    PPReadPrinterMetrics(run, draw.printer.get());
    EXPECT_EQ(run.printerMetrics.PPPrinterPaperW, c.paperW);
    EXPECT_EQ(run.printerMetrics.PPPrinterPaperH, c.paperH);
    EXPECT_EQ(run.printerMetrics.PPPrinterPPIx, 600);
    EXPECT_EQ(run.printerMetrics.PPPrinterPPIy, 600);
    // A quarter inch at 600 pixels per inch is 150, the same on all four edges.
    for (int32_t dz : {run.printerMetrics.PPDeadZoneLeft, run.printerMetrics.PPDeadZoneTop,
                       run.printerMetrics.PPDeadZoneRight, run.printerMetrics.PPDeadZoneBottom})
      EXPECT_EQ(dz, 150);
    // Each direction loses an edge on both sides, 2 x 150 = 300 pixels, so portrait leaves 4800 by
    // 6300.
    EXPECT_EQ(draw.printer->printableRect().size(), QSize(c.paperW - 300, c.paperH - 300));
    // Exact comparison is fine here: 8.5 and 11 have exact float values.
    EXPECT_EQ(run.settings.PPPaperWidth, c.inchesW);
    EXPECT_EQ(run.settings.PPPaperHeight, c.inchesH);
  }
}

TEST(CupsPrinter, AMissingPrinterGivesTheDefaultSilently) {
  PPEngineState run = recordFor("No Such Queue");
  PPComposeState draw;
  EXPECT_TRUE(PPAttachPrinter(run, draw).ok());
  // The record itself is rewritten with the default queue's name, for an unknown name and for an
  // empty one alike.
  EXPECT_EQ(PPReadText(run.settings.PPPrinterName), "Capture");
  PPEngineState none = recordFor("");
  EXPECT_TRUE(PPAttachPrinter(none, draw).ok());
  EXPECT_EQ(PPReadText(none.settings.PPPrinterName), "Capture");
}

TEST(CupsPrinter, PrinterPageTextRectangleOnTheQueue) {
  PPEngineState run = recordFor("Capture");
  PPComposeState draw;
  ASSERT_TRUE(PPAttachPrinter(run, draw).ok());
  // The steps build on each other: the metrics are read from the attached printer, then come the
  // fonts, the text and its pagination, and only then is a page composed.
  PPReadPrinterMetrics(run, draw.printer.get());
  run.PPHeader = run.PPFooter = 1.0f;
  PPBuildPrintFonts(run, draw);
  run.PPDocText = "one line";
  PPPaginate(run);
  PPComposePrinterPage(run, draw, run.PPCurrentPage);
  const auto& pf = draw.printerFrame;
  // The frame is the printable area, not the sheet: 5100 - 300 by 6600 - 300. The text sits
  // centred in it, with 600 free on the left and 4800 - 4200 = 600 on the right, and 1200 both
  // above and below.
  EXPECT_EQ(pf.W, 4800);
  EXPECT_EQ(pf.H, 6300);
  EXPECT_EQ(pf.PPTextLeft, 600);
  EXPECT_EQ(pf.PPTextRight, 4200);
  EXPECT_EQ(pf.PPTextTop, 1200);
  EXPECT_EQ(pf.PPTextBottom, 5100);
  EXPECT_TRUE(draw.printer->close());  // this sends the one page
}

}  // namespace
