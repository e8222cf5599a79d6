// The preview dialog on the longest demonstration document (4.4 MB): from
// the entry's start to the first page shown, then Next page and a zoom
// change at 100 %.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "compose/printer.h"
#include "engine/sample_texts.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_ids.h"

namespace {

PPSettings record() {
  PPSettings s = PPDefaultSettings({});
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  s.PPZoom = 7;
  return s;
}

const std::string& longDocument() {
  static const std::string text = PPRepeatTrimmed(PPWelcomeBlock(), 5000);
  return text;
}

void BM_EntryToFirstPage(benchmark::State& state) {
  const PPSettings s = record();
  for (auto _ : state) {
    PPPreviewRun* run = PPStartPreviewRun(s, longDocument());
    PPOpenPreviewDialog(*run);
    QApplication::processEvents();
    state.PauseTiming();
    PPRunCommand(*run, PPIdCancel);
    PPDiscardPreviewRun();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EntryToFirstPage)->Unit(benchmark::kMillisecond);

void BM_Command(benchmark::State& state) {
  PPPreviewRun* run = PPStartPreviewRun(record(), longDocument());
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

}  // namespace
