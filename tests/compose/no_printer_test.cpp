// With no print server and the built-in printer hidden, nothing can be attached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compose/compose_state.h"
#include "compose/printer_attach.h"
#include "compose/printer_metrics.h"
#include "compose/text_area.h"

namespace {

// Set before anything asks the print server or the built-in printer.
const bool kNoPrinters = [] {
  setenv("FOLIOSCOPE_HIDE_PDF_PRINTER", "1", 1);
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  unsetenv("CUPS_SERVERROOT");
  return true;
}();

TEST(NoPrinter, BothAttachMessages) {
  struct Case { const char* printerName; PPAttachResult result; const char* message; };
  const Case cases[] = {
      {"Missing Queue", PPAttachResult::PrintersNotAvailable, "Printers not available!"},
      {"", PPAttachResult::PrinterNotAvailable, "Printer not available!"},
      {"PDF File", PPAttachResult::PrintersNotAvailable, "Printers not available!"},
  };
  for (const auto& c : cases) {
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    PPStoreText(run.settings.PPPrinterName, c.printerName);
    PPComposeState draw;
    EXPECT_EQ(PPAttachPrinter(run, draw), c.result) << c.printerName;
    EXPECT_STREQ(PPAttachMessage(c.result), c.message);
    EXPECT_FALSE(draw.printer);
    // Without a printer the metrics stay unmeasured and nothing divides by zero.
    PPReadPrinterMetrics(run, draw);
    PPMeasureTextArea(run, draw);
    EXPECT_GE(run.metrics.PPLinesPerPage, 1);
  }
  EXPECT_STREQ(kPPAttachTitle, "Attaching to Printer");
  EXPECT_EQ(PPAttachMessage(PPAttachResult::Attached), nullptr);
}

}  // namespace
