// Pagination of 4.4 MB with word wrap in Times New Roman 10 on the line
// layout's measure at 96 pixels per inch, Letter with 1-inch margins (576
// pixels of text width), for five kinds of text: warm (the font's words
// cached), the first pass (a new font), and on the calling thread alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/bench_documents.h"
#include "bench/wrap_run.h"
#include "engine/pagination.h"
#include "text/layout_measure.h"
#include "text/text_font.h"
#include "text/word_shaping.h"

namespace {

// The measure's widths without its worker measures, so that pagination
// stays on the calling thread.
class OneThreadMeasure : public PPTextMeasure {
 public:
  explicit OneThreadMeasure(const PPTextMeasure& m) : m_(m) {}
  int width(std::string_view text) const override { return m_.width(text); }
  double advance(std::string_view text) const override { return m_.advance(text); }
  double joinTolerance(int a, int b) const override { return m_.joinTolerance(a, b); }
  bool widthIsRoundedAdvance() const override { return m_.widthIsRoundedAdvance(); }
  bool additiveLine(std::string_view line) const override { return m_.additiveLine(line); }

 private:
  const PPTextMeasure& m_;
};

void count(benchmark::State& state, const PPEngineState& run) {
  state.counters["MB"] = static_cast<double>(run.PPDocText.size()) / 1e6;
  state.counters["lines"] = static_cast<double>(run.PPLines.size());
  state.SetLabel(PPBenchKindName(static_cast<int>(state.range(0))));
}

// Re-pagination with the font's word cache filled, as the preview repeats it.
void BM_LayoutWrap(benchmark::State& state) {
  const std::string& text = PPBenchDocument(static_cast<int>(state.range(0)));
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  PPEngineState run = PPWrapBenchRun(text, &measure);
  PPPaginate(run);
  for (auto _ : state) {
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.size());
  }
  // The same lines as measuring every candidate in full, on the calling
  // thread.
  PPFullLineMeasure full(measure);
  PPEngineState reference = run;
  reference.measure = &full;
  PPPaginate(reference);
  if (run.PPLines != reference.PPLines) state.SkipWithError("lines differ from full measurement");
  state.counters["words"] = static_cast<double>(font.cachedWords());
  count(state, run);
}
BENCHMARK(BM_LayoutWrap)->DenseRange(0, kPPBenchKinds - 1)->Unit(benchmark::kMillisecond);

// The first pagination with a new font: every distinct word shaped once.
void BM_LayoutWrapFirst(benchmark::State& state) {
  const std::string& text = PPBenchDocument(static_cast<int>(state.range(0)));
  PPEngineState run = PPWrapBenchRun(text, nullptr);
  for (auto _ : state) {
    PPTextFont font("Times New Roman", 0, 10);
    PPLayoutMeasure measure(font, 96);
    run.measure = &measure;
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.size());
    run.measure = nullptr;
  }
  count(state, run);
}
BENCHMARK(BM_LayoutWrapFirst)->DenseRange(0, kPPBenchKinds - 1)->Unit(benchmark::kMillisecond);

// Re-pagination on the calling thread alone, for comparison.
void BM_LayoutWrapOneThread(benchmark::State& state) {
  const std::string& text = PPBenchDocument(static_cast<int>(state.range(0)));
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  OneThreadMeasure one(measure);
  PPEngineState run = PPWrapBenchRun(text, &one);
  PPPaginate(run);
  for (auto _ : state) {
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.size());
  }
  count(state, run);
}
BENCHMARK(BM_LayoutWrapOneThread)->DenseRange(0, kPPBenchKinds - 1)->Unit(benchmark::kMillisecond);

}  // namespace

// Shaping each distinct word of the real text once on the calling thread,
// with its glyphs, as a quiet print learns them: microseconds a word.
void BM_ShapeDistinctWords(benchmark::State& state) {
  const std::string& text = PPBenchDocument(kPPBenchRealText);
  std::unordered_set<std::string_view> distinct;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    if (end > at) distinct.insert(std::string_view(text).substr(at, end - at));
    at = end + 1;
  }
  const std::vector<std::string_view> words(distinct.begin(), distinct.end());
  PPTextFont font("Times New Roman", 0, 10);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    for (std::string_view w : words) benchmark::DoNotOptimize(PPShapeWord(font, w, buffer).advance);
  }
  hb_buffer_destroy(buffer);
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["us/word"] = benchmark::Counter(
      static_cast<double>(words.size()), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShapeDistinctWords)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
