// Pagination of the longest demonstration document (the welcome block 5000
// times, about 4.4 MB) with word wrap on.
#include <benchmark/benchmark.h>

#include "bench/wrap_run.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"

namespace {

void BM_PaginateLongDocumentFixedPitch(benchmark::State& state) {
  PPFixedPitchMeasure measure(6);
  PPEngineState run = PPWrapBenchRun(PPRepeatTrimmed(PPWelcomeBlock(), 5000), &measure);
  for (auto _ : state) {
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.size());
  }
  state.counters["bytes"] = static_cast<double>(run.PPDocText.size());
  state.counters["lines"] = static_cast<double>(run.PPLines.size());
  state.counters["pages"] = run.PPMaxPages;
}
BENCHMARK(BM_PaginateLongDocumentFixedPitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
