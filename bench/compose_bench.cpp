// Composing one page of the longest demonstration document (4.4 MB) on the
// page view at 100 % and at 400 %, word wrap and line numbers on.
#include <benchmark/benchmark.h>

#include <memory>

#include "compose/compose_state.h"
#include "compose/preview_page.h"
#include "compose/recompute.h"
#include "compose/view_inputs.h"
#include "engine/sample_texts.h"

namespace {

// Built once per zoom level, before the timed loop, so pagination and font creation stay out of
// the measured time.
struct Run {
  PPEngineState run;
  PPComposeState draw;
  std::unique_ptr<PPCanvasView> view = std::make_unique<PPCanvasView>();

  explicit Run(int zoom) {
    run.settings = PPDefaultSettings({});
    run.settings.PPZoom = zoom;
    run.settings.PPLineNumbers = 1;
    // The figures must agree with each other: 4800 is 5100 less 150 on both sides, and 6300 is
    // 6600 less the same.
    PPPrinterReport r{5100, 6600, 600, 600, 150, 150, 4800, 6300};
    run.printerMetrics = PPComputePrinterMetrics(r);
    run.settings.PPPaperWidth = run.printerMetrics.PPPaperWidth;
    run.settings.PPPaperHeight = run.printerMetrics.PPPaperHeight;
    run.PPHeader = run.PPFooter = 1.0f;
    run.PPDocText = PPRepeatTrimmed(PPWelcomeBlock(), 5000);
    draw.pageView = view.get();
    draw.PPHeaderBitmap = std::make_unique<PPBitmap>(300, 150);
    draw.PPFooterBitmap = std::make_unique<PPBitmap>(240, 120);
    draw.PPBackgroundBitmap = std::make_unique<PPBitmap>(816, 1056);
    view->resize(850, 440);
    // Runs after the settings, metrics, text and bitmaps are in place, and before the placement,
    // which is worked out from the run and draw states.
    PPRecompute(run, draw, PPStale::PrintFonts | PPStale::ScreenFonts | PPStale::Pages);
    draw.placement = PPPlacePage(zoom, PPViewOf(run, draw), 0, 0);
    view->setCanvasSize(QSize(draw.placement.PPCanvasW, draw.placement.PPCanvasH));
    run.PPCurrentPage = 2;
  }
};

void BM_ComposePage(benchmark::State& state) {
  Run r(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    r.draw.surface.attachCanvas(r.view.get());
    // Wipes the last iteration's page to light grey, so each pass composes from the same start.
    r.draw.surface.clear(0xD3D3D3);
    PPDrawPreviewPage(r.run, r.draw, r.run.PPCurrentPage);
    r.view->redraw();
  }
  state.counters["pageW"] = r.draw.placement.PPPreviewW;
}
// The arguments are zoom levels, not percentages: 7 is 100 % and 9 is 400 %.
BENCHMARK(BM_ComposePage)->Arg(7)->Arg(9)->ArgName("zoom")->Unit(benchmark::kMillisecond);

}  // namespace
