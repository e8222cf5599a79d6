// Pagination of the longest demonstration document (4.4 MB) with word wrap
// in Times New Roman 10 on a 96 pixels-per-inch page view, Letter with
// 1-inch margins (576 pixels of text width).
#include <benchmark/benchmark.h>

#include "compose/font.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "text/layout_measure.h"

namespace {

struct Setup {
  PPFont font{"Times New Roman", 10, 0};
  std::unique_ptr<PPLayoutMeasure> measure;
  PPEngineState run;
  Setup() {
    measure = std::make_unique<PPLayoutMeasure>(font.text(), 96);
    run.settings = PPDefaultSettings({});
    run.metrics.PPLinesPerPage = 42;
    run.metrics.PPMaxTextWidth = 576;
    run.PPDocText = PPRepeatTrimmed(PPWelcomeBlock(), 5000);
  }
};

void BM_PaginateLongDocumentTimes10(benchmark::State& state) {
  Setup s;
  s.run.measure = s.measure.get();
  for (auto _ : state) {
    PPPaginate(s.run);
    benchmark::DoNotOptimize(s.run.PPLines.size());
  }
  // The same lines as measuring every candidate in full (checked on a slice,
  // the full measurement of 4.4 MB takes minutes).
  PPEngineState check = s.run;
  check.PPDocText = PPRepeatTrimmed(PPWelcomeBlock(), 50);
  PPPaginate(check);
  PPFullLineMeasure full(*s.measure);
  PPEngineState reference = check;
  reference.measure = &full;
  PPPaginate(reference);
  if (reference.PPLines != check.PPLines) state.SkipWithError("lines differ from full measurement");
  state.counters["lines"] = static_cast<double>(s.run.PPLines.size());
  state.counters["pages"] = s.run.PPMaxPages;
}
BENCHMARK(BM_PaginateLongDocumentTimes10)->Unit(benchmark::kMillisecond);

}  // namespace
