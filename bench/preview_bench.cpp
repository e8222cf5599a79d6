// The preview dialog on 4.4 MB documents (the longest demonstration
// document, real text): from the entry's start to the first page shown, then
// Next page and zoom changes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_documents.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_ids.h"
#include "printing/printer.h"

namespace {

PPSettings record() {
  PPSettings s = PPDefaultSettings({});
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  s.PPZoom = 7;
  return s;
}

void BM_EntryToFirstPage(benchmark::State& state) {
  const PPSettings s = record();
  const std::string& text = PPBenchDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PPPreviewRun* run = PPStartPreviewRun(s, text);
    PPOpenPreviewDialog(*run);
    QApplication::processEvents();
    state.PauseTiming();
    PPRunCommand(*run, PPIdCancel);
    PPDiscardPreviewRun();
    state.ResumeTiming();
  }
  state.SetLabel(PPBenchKindName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EntryToFirstPage)->Arg(kPPBenchDemonstration)->Arg(kPPBenchRealText)
    ->Unit(benchmark::kMillisecond);

void BM_Command(benchmark::State& state) {
  PPPreviewRun* run = PPStartPreviewRun(record(), PPBenchDocument(kPPBenchDemonstration));
  PPOpenPreviewDialog(*run);
  QApplication::processEvents();
  const int command = static_cast<int>(state.range(0));
  for (auto _ : state) {
    PPRunCommand(*run, command);
    if (command == PPIdNext && run->engine.PPCurrentPage >= run->engine.PPMaxPages)
      run->engine.PPCurrentPage = 1;
    if (command == PPIdZoomFirst + 5) {  // 75 %, then back to 100 %
      PPRunCommand(*run, PPIdZoom100);
    }
  }
  state.counters["pages"] = run->engine.PPMaxPages;
  PPRunCommand(*run, PPIdCancel);
  PPDiscardPreviewRun();
}
BENCHMARK(BM_Command)->Arg(PPIdNext)->ArgName("next")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Command)->Arg(PPIdZoomFirst + 5)->ArgName("zoom75then100")
    ->Unit(benchmark::kMillisecond);

// One zoom change an iteration, through the nine levels in turn: more
// screen fonts than the fonts kept, so that each change makes its fonts anew.
void BM_ZoomChange(benchmark::State& state) {
  PPPreviewRun* run = PPStartPreviewRun(record(), PPBenchDocument(static_cast<int>(state.range(0))));
  PPOpenPreviewDialog(*run);
  QApplication::processEvents();
  int32_t level = 7;
  for (auto _ : state) {
    level = level % 9 + 1;
    PPRunCommand(*run, PPZoomId(level));
  }
  state.SetLabel(PPBenchKindName(static_cast<int>(state.range(0))));
  PPRunCommand(*run, PPIdCancel);
  PPDiscardPreviewRun();
}
BENCHMARK(BM_ZoomChange)->Arg(kPPBenchDemonstration)->Arg(kPPBenchRealText)
    ->Unit(benchmark::kMillisecond);

}  // namespace
