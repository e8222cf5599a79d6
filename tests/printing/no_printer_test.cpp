// With no print server and the built-in printer hidden, nothing can be attached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "compose/compose_state.h"
#include "compose/run_printer.h"
#include "compose/text_area.h"
#include "printing/printer_metrics.h"
#include "support/no_printers.h"

namespace {

TEST(NoPrinter, BothAttachMessages) {
  // The printer named, and what attaching it says.
  const std::pair<const char*, const char*> cases[] = {{"Missing Queue", "Printers not available!"},
                                                       {"", "Printer not available!"},
                                                       {"PDF File", "Printers not available!"}};
  for (const auto& [named, message] : cases) {
    PPEngineState run;
    run.settings = PPDefaultSettings({});
    PPStoreText(run.settings.PPPrinterName, named);
    PPComposeState draw;
    EXPECT_EQ(PPAttachPrinter(run, draw).error, message) << named;
    EXPECT_FALSE(draw.printer);
    // Without a printer the metrics stay unmeasured and nothing divides by zero.
    PPReadPrinterMetrics(run, draw.printer.get());
    PPMeasureTextArea(run, draw);
    EXPECT_GE(run.metrics.PPLinesPerPage, 1);
  }
  EXPECT_STREQ(kPPAttachTitle, "Attaching to Printer");
}

}  // namespace
