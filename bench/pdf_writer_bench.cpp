// Printer pages written by the PDF writer: 1500 pages of 42 laid-out lines,
// on one thread and on all cores, and laid out as they are written on one
// thread, to a sink that keeps no bytes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/worker_pool.h"
#include "pdf/page_content.h"
#include "pdf/page_pool.h"
#include "pdf/pdf_document.h"
#include "text/line_layout.h"
#include "text/text_font.h"

namespace {

constexpr std::size_t kPages = 1500;
constexpr std::size_t kLinesPerPage = 42;

class CountingSink : public PPPdfSink {
 protected:
  PPStatus put(const char*, std::size_t) override { return {}; }
};

struct Line {
  std::string text;
  PPLineLayout layout;
};

// Distinct lines, laid out once: layout is not what is measured here.
const std::vector<Line>& lines() {
  static const std::vector<Line> laidOut = [] {
    PPTextFont font("Liberation Serif", 0, 10);
    const char* words[] = {"the",    "quick",  "brown", "fox",       "jumps",  "over",
                           "lazy",   "dog",    "office", "efficient", "caf\xC3\xA9",
                           "print",  "preview", "page", "margin",    "header", "footer"};
    std::vector<Line> out;
    for (std::size_t i = 0; i < 211; ++i) {
      std::string text;
      for (std::size_t w = 0; w < 12; ++w) {
        if (w > 0) text += ' ';
        text += words[(i * 7 + w * 5 + w * w) % (sizeof words / sizeof *words)];
      }
      text += " " + std::to_string(i);
      out.push_back(Line{text, PPLayOutLine(font, text)});
    }
    return out;
  }();
  return laidOut;
}

PPPdfPage buildPage(std::size_t p) {
  const std::vector<Line>& all = lines();
  PPPageContent content(612, 792);
  for (std::size_t l = 0; l < kLinesPerPage; ++l) {
    const Line& line = all[(p * kLinesPerPage + l) % all.size()];
    content.text(line.layout, line.text, 72, 72 + 15.0 * static_cast<double>(l), PPPdfColour{});
  }
  return content.finish();
}

// The lines laid out as they are written, into one layout kept from line to
// line, with the font's words cached.
PPPdfPage layOutAndBuildPage(std::size_t p) {
  static PPTextFont font("Liberation Serif", 0, 10);
  static PPLineLayout layout;
  const std::vector<Line>& all = lines();
  PPPageContent content(612, 792);
  for (std::size_t l = 0; l < kLinesPerPage; ++l) {
    const Line& line = all[(p * kLinesPerPage + l) % all.size()];
    PPLayOutLine(font, line.text, layout);
    content.text(layout, line.text, 72, 72 + 15.0 * static_cast<double>(l), PPPdfColour{});
  }
  return content.finish();
}

void writeDocument(benchmark::State& state, unsigned threads,
                   PPPdfPage (*build)(std::size_t) = buildPage) {
  lines();
  uint64_t bytes = 0;
  const PPWorkerLimit limit(threads);
  for (auto _ : state) {
    CountingSink sink;
    PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope 5.12", 0});
    for (PPPdfPage& page : PPBuildPages(kPages, build)) {
      if (!document.addPage(std::move(page)).ok()) state.SkipWithError("page not added");
    }
    if (!document.finish().ok()) state.SkipWithError("document not finished");
    bytes = sink.written();
  }
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["KB/page"] = static_cast<double>(bytes) / 1024.0 / kPages;
  state.counters["threads"] = threads;
}

void BM_PdfPagesOneThread(benchmark::State& state) { writeDocument(state, 1); }
void BM_PdfPagesThreads(benchmark::State& state) {
  writeDocument(state, static_cast<unsigned>(state.range(0)));
}
void BM_PdfPagesAllCores(benchmark::State& state) { writeDocument(state, PPWorkerThreads()); }
// One thread, as the font's cache is not shared between threads.
void BM_PdfPagesLaidOutOneThread(benchmark::State& state) {
  writeDocument(state, 1, layOutAndBuildPage);
}

BENCHMARK(BM_PdfPagesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfPagesThreads)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfPagesAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfPagesLaidOutOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
