// Preparing the three default pictures from the program's folder
// (background/archer.jpg, chess.jpg, cowgirl.bmp), as a preview run does at
// its start: once with the tone flags off, as in fresh settings, and once
// with all six on, as the preview's tone command sets them.
#include <benchmark/benchmark.h>


#include "compose/compose_state.h"
#include "compose/page_pictures.h"
#include "engine/program_folder.h"
#include "engine/settings.h"

namespace {

bool allLoaded(const PPComposeState& draw) {
  for (const PPBitmapSlot* b : {&draw.PPBackgroundBitmap, &draw.PPHeaderBitmap, &draw.PPFooterBitmap})
    if (!*b || (*b)->image().size() == QSize(100, 100)) return false;
  return true;
}

void prepare(benchmark::State& state, bool toned) {
  PPEngineState run;
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  run.settings = PPDefaultSettings(host);
  if (toned) {
    run.settings.PPBGLighten = run.settings.PPBGGrayScale = 1;
    for (PPBand band : {PPHeaderBand(run.settings), PPFooterBand(run.settings)})
      band.Lighten = band.GrayScale = 1;
  }
  PPComposeState draw;
  PPPrepareImages(run, draw);
  if (!allLoaded(draw)) {
    state.SkipWithError("the default images are not in the program's folder");
    return;
  }
  for (auto _ : state) {
    PPPrepareImages(run, draw);
    benchmark::DoNotOptimize(draw.PPBackgroundBitmap.get());
  }
  state.counters["pixels"] = static_cast<double>(
      draw.PPBackgroundBitmap->width() * draw.PPBackgroundBitmap->height() +
      draw.PPHeaderBitmap->width() * draw.PPHeaderBitmap->height() +
      draw.PPFooterBitmap->width() * draw.PPFooterBitmap->height());
}

void BM_PrepareDefaultImages(benchmark::State& state) { prepare(state, false); }
void BM_PrepareDefaultImagesToned(benchmark::State& state) { prepare(state, true); }
BENCHMARK(BM_PrepareDefaultImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareDefaultImagesToned)->Unit(benchmark::kMillisecond);

}  // namespace
