// Pagination of 4.4 MB with word wrap in Times New Roman 10 on the line
// layout's measure at 96 pixels per inch, Letter with 1-inch margins (576
// pixels of text width), for five kinds of text; the same documents on the
// toolkit's font measure for comparison.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/wrap_run.h"
#include "compose/font.h"
#include "compose/font_measure.h"
#include "compose/resolution.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "text/layout_measure.h"
#include "text/text_font.h"

namespace {

constexpr std::size_t kDocumentBytes = 4400000;

// Lines of 1 to 120 words drawn from `words`, CR LF between them.
std::string randomWords(const std::vector<std::string>& words, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1), length(1, 120);
  std::string text;
  text.reserve(kDocumentBytes + 2000);
  while (text.size() < kDocumentBytes) {
    const std::size_t n = length(rng);
    for (std::size_t i = 0; i < n; ++i) {
      if (i) text += ' ';
      text += words[pick(rng)];
    }
    text += "\r\n";
  }
  return text;
}

std::string french() {
  return randomWords({"le", "la", "les", "été", "très", "déjà", "où", "à", "ça", "français",
                      "élève", "bientôt", "château", "forêt", "garçon", "Noël", "naïf", "cœur",
                      "œuvre", "après", "première", "fenêtre", "hôpital", "crème", "brûlée",
                      "société", "littérature", "qu'il", "l'hiver", "d'être", "mais", "avec",
                      "pour", "dans", "une", "nous", "vous", "écrit", "préféré", "Ça", "À",
                      "mémoire", "réalité", "fidèle", "intérêt", "géographie", "chaîne", "maïs",
                      "sûr", "où", "trouvé", "tête", "hélas", "voilà", "naïveté", "Québec"},
                     1);
}

std::string cyrillic() {
  return randomWords({"и", "в", "не", "на", "я", "быть", "он", "с", "что", "а", "по", "это",
                      "она", "этот", "к", "но", "они", "мы", "как", "из", "у", "который", "то",
                      "за", "свой", "весь", "год", "от", "так", "о", "для", "ты", "же", "все",
                      "тот", "мочь", "вы", "человек", "такой", "его", "сказать", "только", "или",
                      "ещё", "бы", "себя", "один", "как", "уже", "до", "время", "если", "сам",
                      "когда", "другой", "вот", "говорить", "наш", "мой", "знать", "стать",
                      "Москва", "Россия", "государство", "правительство", "Достоевский"},
                     2);
}

// The demonstration text with its lines indented by a tab and every fifth
// blank a tab.
std::string withTabs() {
  std::string text = PPRepeatTrimmed(PPWelcomeBlock(), 5000);
  std::size_t blanks = 0;
  for (char& c : text)
    if (c == ' ' && ++blanks % 5 == 0) c = '\t';
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  out += '\t';
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') out += '\t';
  }
  return out;
}

// The licence texts and the packages' copyright files and changelogs,
// lines ending in CR LF, cut or repeated to the document's size.
std::string realText() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/common-licenses", ec))
    if (e.is_regular_file(ec)) files.push_back(e.path());
  for (const auto& pkg : fs::directory_iterator("/usr/share/doc", ec))
    for (const char* name : {"copyright", "changelog.gz", "changelog.Debian.gz"}) {
      const fs::path p = pkg.path() / name;
      if (fs::is_regular_file(p, ec)) files.push_back(p);
    }
  std::sort(files.begin(), files.end());
  std::string text;
  text.reserve(kDocumentBytes + 65536);
  char buffer[65536];
  for (const fs::path& p : files) {
    gzFile f = gzopen(p.c_str(), "rb");
    if (!f) continue;
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0)
      for (int i = 0; i < n; ++i) {
        if (buffer[i] == '\n') text += '\r';
        text += buffer[i];
      }
    gzclose(f);
    if (text.size() >= kDocumentBytes) break;
  }
  if (text.empty()) return text;
  const std::string once = text;
  while (text.size() < kDocumentBytes) text += once;
  text.resize(kDocumentBytes);
  return text;
}

const std::string& document(int kind) {
  static const std::string docs[] = {PPRepeatTrimmed(PPWelcomeBlock(), 5000), french(), cyrillic(),
                                     withTabs(), realText()};
  return docs[kind];
}

const char* const kKindNames[] = {"demonstration", "French", "Cyrillic", "tabs", "real text"};

PPEngineState wrapRun(const std::string& text, const PPTextMeasure& measure) {
  return PPWrapBenchRun(text, &measure);
}

void count(benchmark::State& state, const PPEngineState& run) {
  state.counters["MB"] = static_cast<double>(run.PPDocText.size()) / 1e6;
  state.counters["lines"] = static_cast<double>(run.PPLines.size());
  state.SetLabel(kKindNames[state.range(0)]);
}

// Re-pagination with the font's word cache filled, as the preview repeats it.
void BM_LayoutWrap(benchmark::State& state) {
  const std::string& text = document(static_cast<int>(state.range(0)));
  PPTextFont font("Times New Roman", 0, 10);
  PPLayoutMeasure measure(font, 96);
  PPEngineState run = wrapRun(text, measure);
  PPPaginate(run);
  for (auto _ : state) {
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.data());
  }
  // The same lines as measuring every candidate in full, on a slice.
  PPFullLineMeasure full(measure);
  PPEngineState check = wrapRun(text.substr(0, 200000), measure);
  PPEngineState reference = check;
  reference.measure = &full;
  PPPaginate(check);
  PPPaginate(reference);
  if (check.PPLines != reference.PPLines) state.SkipWithError("lines differ from full measurement");
  state.counters["words"] = static_cast<double>(font.cachedWords());
  count(state, run);
}
BENCHMARK(BM_LayoutWrap)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The first pagination with a new font: every distinct word shaped once.
void BM_LayoutWrapFirst(benchmark::State& state) {
  const std::string& text = document(static_cast<int>(state.range(0)));
  PPEngineState run;
  for (auto _ : state) {
    PPTextFont font("Times New Roman", 0, 10);
    PPLayoutMeasure measure(font, 96);
    run = wrapRun(text, measure);
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.data());
  }
  count(state, run);
}
BENCHMARK(BM_LayoutWrapFirst)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Today's measure: the toolkit's font on a 96 pixels-per-inch image.
void BM_ToolkitWrap(benchmark::State& state) {
  const std::string& text = document(static_cast<int>(state.range(0)));
  QImage view(1, 1, QImage::Format_RGB32);
  PPSetImageResolution(view, 96, 96);
  PPFont font("Times New Roman", 10, 0);
  PPFontMeasure measure(font.qfont(), &view);
  PPEngineState run = wrapRun(text, measure);
  PPPaginate(run);
  for (auto _ : state) {
    PPPaginate(run);
    benchmark::DoNotOptimize(run.PPLines.data());
  }
  count(state, run);
}
BENCHMARK(BM_ToolkitWrap)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
