// The words of many lines shaped at once: the lines are searched for words
// the font has not cached on the worker threads, each worker keeping the new
// words it finds by cache shard; then each shard's new words are shaped and
// added by one worker.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/line_breaks.h"
#include "engine/worker_pool.h"
#include "text/hb_handles.h"
#include "text/text_font.h"
#include "text/word_cache.h"
#include "text/word_shaping.h"

namespace {

// Longest word shaped ahead of word wrap.
constexpr std::size_t kLearntWordBytes = 65536;

// A word found in a line: its bytes and 47 bits of its hash, the high half
// naming its cache shard; sixteen bytes, since every worker keeps one for
// each new word it meets.
struct Word {
  static constexpr int kLengthBits = 17;  // up to kLearntWordBytes
  static_assert(kLearntWordBytes < (std::size_t{1} << kLengthBits));

  const char* data = nullptr;
  uint32_t lengthAndLow = 0;  // the length, above it 15 low bits of the hash
  uint32_t high = 0;

  Word() = default;
  Word(std::string_view text, uint64_t hash)
      : data(text.data()),
        lengthAndLow(static_cast<uint32_t>(text.size()) |
                     static_cast<uint32_t>(hash << kLengthBits)),
        high(static_cast<uint32_t>(hash >> 32)) {}
  std::string_view text() const {
    return {data, lengthAndLow & ((uint32_t{1} << kLengthBits) - 1)};
  }
  std::size_t shard() const { return PPWordCache::shardOf(uint64_t{high} << 32); }
};

// Words by their bytes, each once.
class WordSet {
 public:
  // False when the word was there already.
  bool add(const Word& w) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = w.high & mask;; i = (i + 1) & mask) {
      Word& s = slots_[i];
      if (!s.data) {
        s = w;
        ++count_;
        return true;
      }
      // The same hash bits and length stand for the same word: a word taken
      // for another is only shaped later, when it is first measured or drawn.
      if (s.high == w.high && s.lengthAndLow == w.lengthAndLow) return false;
    }
  }
  const std::vector<Word>& slots() const { return slots_; }
  std::size_t count() const { return count_; }

 private:
  void grow() {
    std::vector<Word> old(slots_.empty() ? 256 : slots_.size() * 2);
    old.swap(slots_);
    count_ = 0;
    for (const Word& w : old)
      if (w.data) add(w);
  }

  std::vector<Word> slots_;
  std::size_t count_ = 0;
};

// What one worker found: its new words, then the same ordered by the shard
// they go to, `starts[k]` the first of shard k.
struct Found {
  WordSet seen;
  std::vector<Word> byShard;
  std::size_t starts[PPWordCache::kShards + 1] = {};

  void orderByShard() {
    for (const Word& w : seen.slots())
      if (w.data) ++starts[w.shard() + 1];
    for (std::size_t k = 1; k <= PPWordCache::kShards; ++k) starts[k] += starts[k - 1];
    byShard.resize(seen.count());
    std::size_t next[PPWordCache::kShards];
    std::copy(starts, starts + PPWordCache::kShards, next);
    for (const Word& w : seen.slots())
      if (w.data) byShard[next[w.shard()]++] = w;
    seen = WordSet();
  }
};

// Lines in a task: enough that a task is worth its start.
constexpr std::size_t kLinesPerTask = 512;

bool isGap(char c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace {

// The words of `line` the font lacks, into `mine`; plain words need no cache.
template <class Plain, class Known>
void findNewWords(std::string_view line, const Plain& plain, const Known& known, Found& mine) {
  if (plain.coversLine(line)) return;
  for (std::size_t at = 0; at < line.size();) {
    if (isGap(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && !isGap(line[end])) ++end;
    // A huge word is left to be measured if it ever is: a line of it
    // alone is never measured by word wrap.
    if (end - at > kLearntWordBytes) {
      at = end;
      continue;
    }
    const std::string_view text = line.substr(at, end - at);
    if (plain.covers(text)) {
      at = end;
      continue;
    }
    const uint64_t hash = PPWordCache::hashOf(text);
    if (!known(text, hash))
      mine.seen.add(Word(text, hash));
    at = end;
  }
}

}  // namespace

void PPTextFont::learnWords(const std::vector<std::string_view>& lines, bool glyphs) const {
  learnWords(lines.size(), [&lines](std::size_t i) { return lines[i]; }, glyphs, false, true);
}

void PPTextFont::learnBlockWords(std::size_t count, const PPLineSource& block, bool glyphs,
                                 bool everyLine) const {
  learnWords(count, block, glyphs, true, everyLine);
}

void PPTextFont::learnWords(std::size_t count, const PPLineSource& lineAt, bool glyphs,
                            bool blocks, bool everyLine) const {
  const std::size_t workers = PPWorkerCount();
  std::vector<Found> found(workers);
  // A word with a pair that shaping changes is shaped when it is met.
  const PPPlainWords& plain = plain_;
  const auto known = [&](std::string_view text, uint64_t hash) {
    int64_t advance = 0;
    PPShapedWord shaped;
    return glyphs ? words_->find(text, hash, shaped) : words_->findAdvance(text, hash, advance);
  };
  // A block stands for many lines: fewer of them make a task.
  const std::size_t perTask = blocks ? 1 : kLinesPerTask;
  const std::size_t tasks = (count + perTask - 1) / perTask;
  PPRunTasks(tasks, [&](std::size_t task, std::size_t worker) {
    Found& mine = found[worker];
    const std::size_t last = std::min(count, (task + 1) * perTask);
    for (std::size_t l = task * perTask; l < last; ++l) {
      if (!blocks) {
        findNewWords(lineAt(l), plain, known, mine);
        continue;
      }
      // A block's lines end at CR LF or, in a document held as read, at
      // every line feed: split at every line feed, they are the lines of
      // either (a lone line feed inside a line only parts its words here).
      PPForEachLine(
          lineAt(l),
          [&](std::string_view line) {
            if (everyLine || line.find(' ') != std::string_view::npos)
              findNewWords(line, plain, known, mine);
          },
          PPLineEnds::kLineFeed);
    }
  });

  PPRunTasks(found.size(), [&](std::size_t i, std::size_t) { found[i].orderByShard(); });

  std::vector<PPHbBuffer> buffers(workers);
  PPRunTasks(PPWordCache::kShards, [&](std::size_t shard, std::size_t worker) {
    WordSet unique;
    for (Found& f : found)
      for (std::size_t k = f.starts[shard]; k < f.starts[shard + 1]; ++k) {
        const Word& w = f.byShard[k];
        if (!unique.add(w)) continue;
        if (!buffers[worker]) buffers[worker].reset(hb_buffer_create());
        hb_buffer_t* buffer = buffers[worker].get();
        const std::string_view text = w.text();
        if (glyphs)
          words_->insert(text, PPShapeWord(*this, text, buffer));
        else
          words_->insertAdvance(text, PPWordCache::hashOf(text),
                                PPWordAdvance(*this, text, buffer));
      }
  });
}
