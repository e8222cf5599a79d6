/*
 * Builds the large texts that the text benchmarks lay out and keeps each one until the process
 * ends. PPBenchDocument maps a kind to its generator, runs that generator on the first request and
 * from then on returns a reference to the stored string. The word lists use constant seeds, while
 * the real text depends on what is installed under /usr/share and is empty when nothing can be
 * read there. The stored strings and their flags have no lock, so a kind's first request must not
 * overlap another call for it.
 */
#include "bench/bench_documents.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/sample_texts.h"

namespace {

constexpr std::size_t kDocumentBytes = 4400000;

// Lines of 1 to 120 words drawn from `words`, CR LF between them.
std::string randomWords(const std::vector<std::string>& words, unsigned seed) {
  // A constant seed repeats the same text on every run with one standard library; another
  // library's uniform_int_distribution may draw differently.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1), length(1, 120);
  std::string text;
  // Size is tested only between lines, so the text ends on a whole line and can pass
  // kDocumentBytes; the 2000 bytes are room for that overshoot.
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
  // The count runs on across lines: blanks 5, 10, 15 and so on become tabs, and the length stays
  // the same.
  for (char& c : text)
    if (c == ' ' && ++blanks % 5 == 0) c = '\t';
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  // The first line has no CR LF before it, so its tab is added here: "a CR LF b" becomes "tab a CR
  // LF tab b".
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
  // Given an error code, a folder that cannot be opened yields an empty range instead of an
  // exception.
  for (const auto& e : fs::directory_iterator("/usr/share/common-licenses", ec))
    if (e.is_regular_file(ec)) files.push_back(e.path());
  for (const auto& pkg : fs::directory_iterator("/usr/share/doc", ec))
    for (const char* name : {"copyright", "changelog.gz", "changelog.Debian.gz"}) {
      const fs::path p = pkg.path() / name;
      if (fs::is_regular_file(p, ec)) files.push_back(p);
    }
  // Directory order is unspecified, and reading stops once enough bytes are in, so sorting fixes
  // which files are used.
  std::sort(files.begin(), files.end());
  std::string text;
  text.reserve(kDocumentBytes + 65536);
  char buffer[65536];
  for (const fs::path& p : files) {
    // gzread passes files without a gzip header through unchanged, so plain and compressed files
    // share this loop.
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
  // Without this return the loop below would never end, as appending an empty string adds nothing.
  if (text.empty()) return text;
  // Repeats come from a copy, so each adds the same amount: 1,500,000 bytes grow to 3,000,000,
  // then 4,500,000, and are cut to 4,400,000.
  const std::string once = text;
  while (text.size() < kDocumentBytes) text += once;
  text.resize(kDocumentBytes);
  return text;
}

}  // namespace

const std::string& PPBenchDocument(int kind) {
  static std::string docs[kPPBenchKinds];
  static bool made[kPPBenchKinds] = {};
  if (kind < 0 || kind >= kPPBenchKinds) kind = kPPBenchDemonstration;
  if (!made[kind]) {
    switch (kind) {
      case kPPBenchFrench: docs[kind] = french(); break;
      case kPPBenchCyrillic: docs[kind] = cyrillic(); break;
      case kPPBenchTabs: docs[kind] = withTabs(); break;
      case kPPBenchRealText: docs[kind] = realText(); break;
      default: docs[kind] = PPRepeatTrimmed(PPWelcomeBlock(), 5000); break;
    }
    // A flag, not an emptiness test, marks the work as done, so an empty real text is not gathered
    // again.
    made[kind] = true;
  }
  return docs[kind];
}

const char* PPBenchKindName(int kind) {
  // The names follow the order of PPBenchKind, which indexes them directly.
  static const char* const names[kPPBenchKinds] = {"demonstration", "French", "Cyrillic", "tabs",
                                                   "real text"};
  return kind >= 0 && kind < kPPBenchKinds ? names[kind] : "";
}
