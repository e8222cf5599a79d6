#include "text/word_cache.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxWords = 200000;
constexpr std::size_t kMaxKeyBytes = std::size_t{64} << 20;

// FNV-1a, 64 bits.
uint64_t hashOf(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

const PPWordCache::Slot* PPWordCache::slotOf(std::string_view word, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.word == kEmpty) return &s;
    if (s.hash == hash && s.keyLength == word.size() &&
        std::memcmp(keys_.data() + s.keyAt, word.data(), word.size()) == 0)
      return &s;
  }
}

const PPShapedWord* PPWordCache::find(std::string_view word) const {
  const Slot* s = slotOf(word, hashOf(word));
  return s && s->word != kEmpty ? &words_[s->word] : nullptr;
}

bool PPWordCache::findAdvance(std::string_view word, int64_t& advance) const {
  const Slot* s = slotOf(word, hashOf(word));
  if (!s || s->word == kEmpty) return false;
  advance = s->advance;
  return true;
}

void PPWordCache::grow() {
  std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.word == kEmpty) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].word != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

const PPShapedWord& PPWordCache::insert(std::string_view word, PPShapedWord shaped) {
  if (words_.size() >= kMaxWords || keys_.size() + word.size() > kMaxKeyBytes) {
    slots_.clear();
    keys_.clear();
    words_.clear();
  }
  // At most half full, so that probes stay short.
  if ((words_.size() + 1) * 2 > slots_.size()) grow();
  const uint64_t hash = hashOf(word);
  Slot& s = const_cast<Slot&>(*slotOf(word, hash));
  s.hash = hash;
  s.keyAt = static_cast<uint32_t>(keys_.size());
  s.keyLength = static_cast<uint32_t>(word.size());
  s.advance = shaped.advance;
  s.word = static_cast<uint32_t>(words_.size());
  keys_.append(word);
  words_.push_back(std::move(shaped));
  return words_.back();
}
