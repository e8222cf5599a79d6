#include "engine/pagination.h"

#include "engine/line_breaks.h"
#include "engine/number_forms.h"
#include "engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr std::string_view kLineBreak = kPPLineBreak;

// Documents from this size on are wrapped on the worker threads, at least
// this many bytes of whole source lines to a task.
constexpr std::size_t kParallelBytes = std::size_t{1} << 16;
constexpr std::size_t kBytesPerTask = std::size_t{1} << 14;

// Folds a to z onto A to Z; every other byte keeps its value.
struct FoldTable {
  std::array<unsigned char, 256> map{};
  FoldTable() {
    for (int c = 0; c < 256; ++c)
      map[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
};
const FoldTable kFold;

bool foldedLess(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = kFold.map[static_cast<unsigned char>(a[i])];
    unsigned char y = kFold.map[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::string_view trimBlanks(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Decides whether the candidate `cur + " " + word` is narrower than the
// limit. When the measure's width is its rounded advance and it bounds how
// much a join at a blank can change the advance, the candidate's advance is
// known from its parts within that bound, and the candidate is measured in
// full only when the bound leaves open which side of the limit it lies on.
class LineFitter {
 public:
  LineFitter(int maxWidth, const PPTextMeasure& measure, std::string_view line)
      : max_(maxWidth), m_(measure), additive_(measure.additiveLine(line)),
        blank_(additive_ ? measure.advance(" ") : 0.0) {}

  void startWith(std::string_view word) {
    if (additive_) {
      estimate_ = m_.advance(word);
      error_ = 0.0;
    }
  }

  // `candidate` is cur, a blank and `word`; on a fit it becomes cur.
  bool fits(std::string_view candidate, std::string_view word) {
    if (!additive_) return m_.width(candidate) < max_;
    std::size_t curSize = candidate.size() - word.size() - 1;
    int before = curSize ? static_cast<unsigned char>(candidate[curSize - 1]) : -1;
    int after = word.empty() ? -1 : static_cast<unsigned char>(word.front());
    double tolerance = m_.joinTolerance(before, after);
    if (tolerance >= 0.0) {
      // The rounded width lies between the rounded ends of the bound.
      double estimate = estimate_ + blank_ + m_.advance(word);
      double error = error_ + tolerance;
      if (std::floor(estimate + error + 0.5) < max_) return accept(estimate, error);
      if (std::ceil(estimate - error - 0.5) >= max_) return false;
    }
    double exact = m_.advance(candidate);
    return PPRound(exact) < max_ && accept(exact, 0.0);
  }

 private:
  bool accept(double estimate, double error) {
    estimate_ = estimate;
    error_ = error;
    return true;
  }

  const int max_;
  const PPTextMeasure& m_;
  const bool additive_;
  const double blank_;
  double estimate_ = 0.0;  // advance of cur within +- error_
  double error_ = 0.0;
};

// Emitted lines: an empty line emitted before any non-empty one leaves no trace.
class Emitter {
 public:
  explicit Emitter(std::vector<std::string_view>& out) : out_(out), first_(out.size()) {}
  void emit(std::string_view line) {
    if (!started_ && line.empty()) return;
    started_ = true;
    out_.push_back(line);
  }
  void finish() {
    if (out_.size() == first_) out_.emplace_back("", 0);
  }

 private:
  std::vector<std::string_view>& out_;
  std::size_t first_;
  bool started_ = false;
};

// Pixels in a text without blanks, as lines are compared.
int pieceWidth(std::string_view piece, const PPTextMeasure& m) {
  return m.widthIsRoundedAdvance() ? PPRound(m.advance(piece)) : m.width(piece);
}

// Whether a text without blanks is too wide for a line of its own. A long
// one is judged by its first bytes first, so that a word of megabytes is
// not measured whole.
bool tooWide(std::string_view word, int maxWidth, const PPTextMeasure& m) {
  constexpr std::size_t kHead = 4096;
  if (word.size() > kHead) {
    std::size_t cut = kHead;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    if (pieceWidth(word.substr(0, cut), m) >= maxWidth) return true;
  }
  return pieceWidth(word, m) >= maxWidth;
}

// Cuts a word too wide for a line into pieces narrower than the limit: each
// the longest that ends where the line-breaking rules allow a break, else
// the longest that ends at a grapheme cluster's end, else one cluster.
// Widths are taken to grow with a piece's length, so that only a few
// pieces are measured for each.
class WideWordCutter {
 public:
  WideWordCutter(std::string_view word, int maxWidth, const PPTextMeasure& m)
      : word_(word), max_(maxWidth), m_(m), breaks_(m.breaksOf(word)) {}

  template <class Emit>
  void cut(Emit emit) {
    for (std::size_t start = 0; start < word_.size();) {
      const std::size_t end = pieceEnd(start);
      emit(word_.substr(start, end - start));
      start = end;
    }
  }

 private:
  bool fits(std::size_t start, std::size_t end) const {
    return pieceWidth(word_.substr(start, end - start), m_) < max_;
  }

  std::size_t clusterEnd(std::size_t at) const {
    return std::clamp(breaks_->nextClusterEnd(at), at + 1, word_.size());
  }

  std::size_t pieceEnd(std::size_t start) {
    const std::size_t clusters = longestByClusters(start);
    if (!clusters) return clusterEnd(start);
    ends_.clear();
    for (std::size_t at = start; at < clusters;) {
      at = std::clamp(breaks_->nextLineBreak(at), at + 1, word_.size());
      if (at <= clusters) ends_.push_back(at);
    }
    // The last break that fits; all do when widths grow with length.
    std::size_t lo = 0, hi = ends_.size();  // ends_[lo, hi) are candidates
    std::size_t best = clusters;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fits(start, ends_[mid])) {
        best = ends_[mid];
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return best;
  }

  // The end of the longest run of whole clusters from `start` that fits, or
  // 0: gallops from as many clusters as the last piece took, then halves.
  std::size_t longestByClusters(std::size_t start) {
    ends_.clear();
    const auto has = [&](std::size_t i) {
      while (ends_.size() <= i) {
        const std::size_t from = ends_.empty() ? start : ends_.back();
        if (from >= word_.size()) return false;
        ends_.push_back(clusterEnd(from));
      }
      return true;
    };
    const auto fitsAt = [&](std::size_t i) { return fits(start, ends_[i]); };
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t i = has(guess_) ? guess_ : ends_.size() - 1;
    std::size_t lo = kNone, hi = kNone;  // ends_[lo] fits, ends_[hi] does not
    if (fitsAt(i)) {
      lo = i;
      for (std::size_t step = 1;; step *= 2) {
        std::size_t j = has(lo + step) ? lo + step : ends_.size() - 1;
        if (j == lo) break;
        if (!fitsAt(j)) {
          hi = j;
          break;
        }
        lo = j;
      }
    } else {
      hi = i;
      for (std::size_t step = 1; hi > 0 && lo == kNone; step *= 2) {
        const std::size_t j = hi > step ? hi - step : 0;
        if (fitsAt(j))
          lo = j;
        else
          hi = j;
      }
      if (lo == kNone) return 0;
    }
    while (hi != kNone && hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fitsAt(mid))
        lo = mid;
      else
        hi = mid;
    }
    guess_ = lo;
    return ends_[lo];
  }

  const std::string_view word_;
  const int max_;
  const PPTextMeasure& m_;
  const std::unique_ptr<PPWordBreaks> breaks_;
  std::vector<std::size_t> ends_;
  std::size_t guess_ = 0;
};

// A line that holds one word and nothing else: the word, or its pieces
// when it is too wide and `cutWide`.
template <class Emit>
void emitWord(std::string_view word, int maxWidth, const PPTextMeasure& m, bool cutWide,
              Emit emit) {
  if (!cutWide || word.empty() || !tooWide(word, maxWidth, m))
    emit(word);
  else
    WideWordCutter(word, maxWidth, m).cut(emit);
}

// PPWrapLineInto, the words too wide for a line kept whole unless `cutWide`.
void wrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                  bool cutWide, std::vector<std::string_view>& out);

// Whether a source line is a page break marker: one that word wrap keeps
// whole, so that it still is one.
bool isMarker(std::string_view line, std::string_view marker) {
  return trimBlanks(line) == marker;
}

// The line without its leading blanks.
std::string_view leftJustified(std::string_view line) {
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

thread_local PPPaginationProgress paginationProgress;

// Reports the tasks done on the thread that paginates, at most every
// tenth of a second.
class ProgressReport {
 public:
  explicit ProgressReport(std::size_t tasks)
      : tasks_(tasks), owner_(std::this_thread::get_id()), progress_(paginationProgress) {}

  // A task has ended, on whichever thread.
  void taskDone() {
    const std::size_t done = done_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (!progress_ || std::this_thread::get_id() != owner_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    progress_(static_cast<double>(done) / static_cast<double>(tasks_));
  }

 private:
  const std::size_t tasks_;
  const std::thread::id owner_;
  const PPPaginationProgress& progress_;
  std::atomic<std::size_t> done_{0};
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// A piece of the document: where it starts and how long it is. Documents
// stay below 4 GiB, so that a piece takes eight bytes rather than a view's
// sixteen.
struct Span {
  uint32_t at, length;
};

// The lines of `text`, its lines ending as `ends` says.
std::size_t lineCount(std::string_view text, PPLineEnds ends) {
  std::size_t n = 1;
  for (const char* p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
       ++p)
    n += ends == PPLineEnds::kLineFeed || (p > text.data() && p[-1] == '\r') ? 1 : 0;
  return n;
}

// Bytes a block holds for a document of `bytes` bytes: enough lines to be
// worth a task, more for a large document, while the blocks stay many more
// than the workers.
std::size_t bytesPerBlock(std::size_t bytes) {
  return std::clamp<std::size_t>(bytes / (PPWorkerCount() * 32), kBytesPerTask,
                                 std::size_t{1} << 20);
}

std::string_view viewOf(std::string_view doc, Span s) { return doc.substr(s.at, s.length); }

Span spanOf(std::string_view doc, std::string_view piece) {
  if (piece.empty()) return Span{0, 0};
  return Span{static_cast<uint32_t>(piece.data() - doc.data()), static_cast<uint32_t>(piece.size())};
}

// The lines wrapped on the worker threads, each worker measuring with a
// worker measure of its own, the pieces of each block's lines in order, as
// lines of their own into `text`; empty when the measure has no worker
// measures.
std::vector<PPLineStore> wrapInParallel(const std::shared_ptr<const std::string>& text,
                                        PPLineEnds ends, int maxWidth,
                                        const PPTextMeasure& measure, bool justify,
                                        std::string_view marker) {
  const std::string_view doc = *text;
  std::vector<std::unique_ptr<PPTextMeasure>> workers(PPWorkerCount());
  for (auto& w : workers)
    if (!(w = measure.worker())) return {};
  std::vector<Span> blocks;
  for (std::string_view block : PPLineBlocks(doc, bytesPerBlock(doc.size()), ends))
    blocks.push_back(spanOf(doc, block));
  measure.prepare(blocks.size(), [&](std::size_t i) { return viewOf(doc, blocks[i]); });
  std::vector<PPLineStore> pieces(blocks.size());
  ProgressReport report(pieces.size());
  PPRunTasks(pieces.size(), [&](std::size_t task, std::size_t worker) {
    PPLineStore& out = pieces[task];
    out.reset(text);
    std::vector<std::string_view> wrapped;
    PPForEachLine(
        viewOf(doc, blocks[task]),
        [&](std::string_view line) {
          wrapped.clear();
          wrapLineInto(line, maxWidth, *workers[worker], !isMarker(line, marker), wrapped);
          for (std::string_view piece : wrapped) out.push(justify ? leftJustified(piece) : piece);
        },
        ends);
    report.taskDone();
  });
  return pieces;
}

}  // namespace

PPPaginationProgressScope::PPPaginationProgressScope(PPPaginationProgress progress)
    : before_(std::exchange(paginationProgress, std::move(progress))) {}

PPPaginationProgressScope::~PPPaginationProgressScope() {
  paginationProgress = std::move(before_);
}

std::vector<std::string> PPSplitLines(std::string_view text) {
  std::vector<std::string> lines;
  PPForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

namespace {

template <class Lines>
std::string joined(const Lines& lines) {
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + kLineBreak.size();
  std::string text;
  text.reserve(total);
  bool first = true;
  for (const auto& l : lines) {
    if (!first) text += kLineBreak;
    first = false;
    text += l;
  }
  return text;
}

}  // namespace

std::string PPJoinLines(const std::vector<std::string>& lines) { return joined(lines); }
std::string PPJoinLines(const PPLineStore& lines) { return joined(lines); }

void PPWrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                    std::vector<std::string>& out) {
  std::vector<std::string_view> pieces;
  PPWrapLineInto(line, maxWidth, measure, pieces);
  for (std::string_view piece : pieces) out.emplace_back(piece);
}

void PPWrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                    std::vector<std::string_view>& out) {
  wrapLineInto(line, maxWidth, measure, true, out);
}

namespace {

// wrapLineInto() of a line with a blank at `firstBlank` whose parts add up
// exactly (joinTolerance() 0, widths the rounded advances): the words taken
// as LineFitter and emitWord() take them, their advances added up as they
// go, a word the measure knows without looking it up (plainAdvance()) not
// looked up. False, `out` as it was, for another line, where a word would be
// cut, or where a sum lies on the limit's rounding edge.
bool wrapAdditiveLine(std::string_view line, std::size_t firstBlank, int maxWidth,
                      const PPTextMeasure& measure, bool cutWide,
                      std::vector<std::string_view>& out) {
  if (!measure.widthIsRoundedAdvance() || !measure.additiveLine(line)) return false;
  constexpr std::size_t kHead = 4096;  // tooWide() judges longer words by their head first
  const std::size_t before = out.size();
  const auto fail = [&] {
    out.resize(before);
    return false;
  };
  // The words' advances at once where the measure knows them all, each
  // word's as it comes where not.
  thread_local std::vector<double> known;
  const bool allKnown = measure.plainWordAdvances(line, known);
  std::size_t index = 0;  // of the word, counting from the line's first
  const auto advanceOf = [&](std::string_view word) {
    if (allKnown) return known[index++];
    double advance = 0;
    return measure.plainAdvance(word, advance) ? advance : measure.advance(word);
  };
  // Whether a word alone on its line is kept whole as emitWord() keeps it.
  const auto whole = [&](std::string_view word, double advance) {
    return !cutWide || word.empty() || PPRound(advance) < maxWidth;
  };
  double estimate = advanceOf(line.substr(0, firstBlank));
  const double blank = measure.advance(" ");
  Emitter emitter(out);
  std::size_t curStart = 0, curEnd = firstBlank;
  bool alone = true;
  for (std::size_t wordStart = firstBlank + 1;;) {
    // Words are short: scanned here rather than searched for.
    std::size_t wordEnd = wordStart;
    while (wordEnd < line.size() && line[wordEnd] != ' ') ++wordEnd;
    const bool last = wordEnd == line.size();
    const std::string_view word = line.substr(wordStart, wordEnd - wordStart);
    if (word.size() > kHead) return fail();
    const std::size_t joinAt = wordStart - 1;  // the blank before the word
    const int beforeJoin = joinAt > curStart ? static_cast<unsigned char>(line[joinAt - 1]) : -1;
    const int afterJoin = word.empty() ? -1 : static_cast<unsigned char>(word.front());
    if (measure.joinTolerance(beforeJoin, afterJoin) != 0.0) return fail();
    const double advance = advanceOf(word);
    const double candidate = estimate + blank + advance;
    if (std::floor(candidate + 0.0 + 0.5) < maxWidth) {
      estimate = candidate;
      curEnd = wordEnd;
      alone = false;
      if (last) emitter.emit(line.substr(curStart, wordEnd - curStart));
    } else {
      // Where the bound leaves the side open, LineFitter measures in full.
      if (std::ceil(candidate - 0.0 - 0.5) < maxWidth) return fail();
      const std::string_view cur = line.substr(curStart, curEnd - curStart);
      if (alone && (cur.size() > kHead || !whole(cur, estimate))) return fail();
      emitter.emit(cur);
      if (last) {
        if (!whole(word, advance)) return fail();
        emitter.emit(word);
      } else {
        curStart = wordStart;
        curEnd = wordEnd;
        alone = true;
        estimate = advance;
      }
    }
    if (last) break;
    wordStart = wordEnd + 1;
  }
  emitter.finish();
  return true;
}

void wrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                  bool cutWide, std::vector<std::string_view>& out) {
  std::size_t firstBlank = line.find(' ');
  if (firstBlank == std::string_view::npos) {
    emitWord(line, maxWidth, measure, cutWide,
             [&out](std::string_view piece) { out.push_back(piece); });
    return;
  }
  if (wrapAdditiveLine(line, firstBlank, maxWidth, measure, cutWide, out)) return;
  measure.aboutToMeasure(line);
  // cur is always the run of the line from curStart to the end of the last
  // word taken, since words are joined by the single blanks they came from.
  Emitter emitter(out);
  // A line of one word has not been measured against the limit.
  const auto emitAlone = [&](std::string_view word) {
    emitWord(word, maxWidth, measure, cutWide,
             [&emitter](std::string_view piece) { emitter.emit(piece); });
  };
  LineFitter fitter(maxWidth, measure, line);
  std::size_t curStart = 0, curEnd = firstBlank;
  bool alone = true;  // cur is one word
  fitter.startWith(line.substr(0, curEnd));
  std::size_t wordStart = firstBlank + 1;
  for (;;) {
    std::size_t blank = line.find(' ', wordStart);
    bool last = blank == std::string_view::npos;
    std::size_t wordEnd = last ? line.size() : blank;
    std::string_view word = line.substr(wordStart, wordEnd - wordStart);
    std::string_view candidate = line.substr(curStart, wordEnd - curStart);
    if (fitter.fits(candidate, word)) {
      if (last) emitter.emit(candidate);
      curEnd = wordEnd;
      alone = false;
    } else {
      const std::string_view cur = line.substr(curStart, curEnd - curStart);
      if (alone)
        emitAlone(cur);
      else
        emitter.emit(cur);
      if (last) {
        emitAlone(word);
      } else {
        curStart = wordStart;
        curEnd = wordEnd;
        alone = true;
        fitter.startWith(word);
      }
    }
    if (last) break;
    wordStart = wordEnd + 1;
  }
  emitter.finish();
}

}  // namespace

std::string PPWrapLine(std::string_view line, int maxWidth, const PPTextMeasure& measure) {
  std::vector<std::string> pieces;
  PPWrapLineInto(line, maxWidth, measure, pieces);
  return PPJoinLines(pieces);
}

int32_t PPEffectiveLinesPerPage(int32_t linesPerPage) {
  return std::clamp<int32_t>(linesPerPage, 1, kPPMaxLinesPerPage);
}

void PPPaginate(PPEngineState& run) {
  const PPSettings& s = run.settings;
  const std::size_t perPage =
      static_cast<std::size_t>(PPEffectiveLinesPerPage(run.metrics.PPLinesPerPage));
  const std::string_view marker =
      s.PPCustomFF ? PPReadText(s.PPCustomFFText) : std::string_view("\f");
  const bool sorted = s.PPSortMode == 1 || s.PPSortMode == 2;

  // Every line is a piece of the document: a source line, a piece word wrap
  // cut from one, either without its leading blanks, or an emptied marker.
  const std::shared_ptr<const std::string> text = run.PPDocText.shared();
  const PPLineEnds ends = run.PPDocText.lineEnds();
  const std::string_view doc = *text;
  PPLineStore& out = run.PPLines;

  // A marker line becomes the last line of its page: it is emptied and
  // preceded by the empty lines that fill the page. Its index in the growing
  // array is the size of the output so far.
  auto place = [&](std::string_view line) {
    if (trimBlanks(line) == marker) {
      const std::size_t q = out.size() % perPage + 1;
      out.pushEmpty((perPage - q) + 1);
    } else {
      out.push(line);
    }
  };
  // Each line as it comes: left-justified, then placed unless the lines are
  // sorted first, which needs them all; the empty ones, which sort before
  // every other, only counted.
  std::vector<Span> all;
  std::size_t emptyLines = 0;
  auto keep = [&](std::string_view line) {
    if (!sorted)
      place(line);
    else if (line.empty())
      ++emptyLines;
    else
      all.push_back(spanOf(doc, line));
  };
  auto take = [&](std::string_view line) { keep(s.PPLeftJustify ? leftJustified(line) : line); };

  const bool wrap = s.PPWordWrap && run.measure;
  std::vector<PPLineStore> wrapped;
  if (wrap && doc.size() >= kParallelBytes)
    wrapped = wrapInParallel(text, ends, run.metrics.PPMaxTextWidth, *run.measure,
                             s.PPLeftJustify, marker);
  if (!wrapped.empty()) {
    std::size_t total = 0;
    for (const PPLineStore& task : wrapped) total += task.size();
    out.reset(text, total);
    for (PPLineStore& task : wrapped) {
      for (std::string_view piece : task) keep(piece);
      task.clear();
    }
  } else {
    out.reset(text, lineCount(doc, ends));
    std::vector<std::string_view> pieces;
    PPForEachLine(
        doc,
        [&](std::string_view line) {
          if (wrap) {
            pieces.clear();
            wrapLineInto(line, run.metrics.PPMaxTextWidth, *run.measure,
                         !isMarker(line, marker), pieces);
            for (std::string_view piece : pieces) take(piece);
          } else {
            take(line);
          }
        },
        ends);
  }

  if (sorted) {
    const auto less = [doc](Span a, Span b) { return foldedLess(viewOf(doc, a), viewOf(doc, b)); };
    const auto placeEmpty = [&] {
      for (; emptyLines > 0; --emptyLines) place(std::string_view());
    };
    if (s.PPSortMode == 1) {
      placeEmpty();
      std::stable_sort(all.begin(), all.end(), less);
    } else {
      std::stable_sort(all.begin(), all.end(), [&less](Span a, Span b) { return less(b, a); });
    }
    for (Span line : all) place(viewOf(doc, line));
    placeEmpty();
  }

  const std::size_t pages = (out.size() + perPage - 1) / perPage;
  run.PPMaxPages = static_cast<int32_t>(std::min<std::size_t>(pages, INT32_MAX));
}

PPPageLines PPLinesOfPage(const PPEngineState& engine, int32_t page) {
  const long long perPage = PPEffectiveLinesPerPage(engine.metrics.PPLinesPerPage);
  PPPageLines lines;
  lines.first = perPage * (static_cast<long long>(page) - 1);
  lines.last = std::min(perPage * page - 1,
                        static_cast<long long>(engine.PPLines.size()) - 1);
  if (lines.first < 0) lines.last = -1;  // pages before the first have no lines
  return lines;
}
