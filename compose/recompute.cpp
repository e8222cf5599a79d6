/*
 * Runs the stale steps from printer metrics to toggles in a fixed order, so that each finds the
 * results of those before it already renewed.
 */
#include "compose/recompute.h"

#include "compose/page_fonts.h"
#include "compose/page_pictures.h"
#include "compose/text_area.h"
#include "engine/pagination.h"
#include "printing/printer_metrics.h"

namespace {

void runStep(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

void PPRecompute(PPEngineState& engine, PPComposeState& draw, PPStaleSet stale,
                 const PPDialogSteps& steps) {
  if (stale.has(PPStale::Metrics)) {
    PPReadPrinterMetrics(engine, draw.printer.get());
    // A new paper or resolution reads the pictures shrunk to it afresh.
    if (PPImagesWantRereading(engine, draw)) stale = stale | PPStale::Images;
  }
  if (stale.has(PPStale::Bands)) PPSetBandsInForce(engine);
  if (stale.has(PPStale::PrintFonts)) PPBuildPrintFonts(engine, draw);
  if (stale.has(PPStale::View)) runStep(steps.fitView);
  if (stale.has(PPStale::ScreenFonts)) PPBuildScreenFonts(engine, draw);
  if (stale.has(PPStale::Pages)) {
    // Measuring comes first, as it sets the lines per page and the measure for the division. A
    // given aroundPages has to call this itself, or nothing is divided.
    const auto divide = [&] {
      PPMeasureTextArea(engine, draw);
      PPPaginate(engine);
    };
    if (steps.aroundPages)
      steps.aroundPages(divide);
    else
      divide();
  }
  if (stale.has(PPStale::Images)) PPPrepareImages(engine, draw);
  if (stale.has(PPStale::Page)) runStep(steps.composePage);
  if (stale.has(PPStale::Toggles)) runStep(steps.syncToggles);
}
