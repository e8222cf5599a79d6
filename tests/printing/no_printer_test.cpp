// With no print server and the built-in printer hidden, nothing can be attached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compose/compose_state.h"
#include "compose/run_printer.h"
#include "compose/text_area.h"
#include "printing/printer_metrics.h"

namespace {

// Set before anything asks the print server or the built-in printer.
const bool kNoPrinters = [] {
  setenv("FOLIOSCOPE_HIDE_PDF_PRINTER", "1", 1);
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  unsetenv("CUPS_SERVERROOT");
  return true;
}();

TEST(NoPrinter, BothAttachMessages) {
  struct Case { const char* printerName; const char* message; };
  const Case cases[] = {
      {"Missing Queue", "Printers not available!"},
      {"", "Printer not available!"},
      {"PDF File", "Printers not available!"},
  };
  for (const auto& c : cases) {
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    PPStoreText(run.settings.PPPrinterName, c.printerName);
    PPComposeState draw;
    EXPECT_EQ(PPAttachPrinter(run, draw).error, c.message) << c.printerName;
    EXPECT_FALSE(draw.printer);
    // Without a printer the metrics stay unmeasured and nothing divides by zero.
    PPReadPrinterMetrics(run, draw.printer.get());
    PPMeasureTextArea(run, draw);
    EXPECT_GE(run.metrics.PPLinesPerPage, 1);
  }
  EXPECT_STREQ(kPPAttachTitle, "Attaching to Printer");
}

}  // namespace
