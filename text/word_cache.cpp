#include "text/word_cache.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxWords = 200000 / PPWordCache::kShards;
constexpr std::size_t kMaxKeyBytes = (std::size_t{64} << 20) / PPWordCache::kShards;

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The last 1 to 7 bytes, read in at most two fixed-size pieces that may
// overlap (the length is hashed too, so the value stays a function of the bytes).
uint64_t loadTail(const char* p, std::size_t n) {
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return uint64_t{a} << 32 | b;
  }
  if (n >= 2) {
    uint16_t a, b;
    std::memcpy(&a, p, 2);
    std::memcpy(&b, p + n - 2, 2);
    return uint64_t{a} << 16 | b;
  }
  return static_cast<unsigned char>(p[0]);
}

uint64_t mix(uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

uint64_t PPWordCache::hashOf(std::string_view word) {
  constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
  uint64_t h = word.size() * k;
  const char* p = word.data();
  std::size_t n = word.size();
  for (; n >= 8; p += 8, n -= 8) h = (h ^ load8(p)) * k + (h >> 29);
  if (n) h = (h ^ loadTail(p, n)) * k + (h >> 29);
  return mix(h);
}

const PPWordCache::Slot* PPWordCache::Shard::slotOf(std::string_view word, uint64_t hash) const {
  if (slots.empty()) return nullptr;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots[i];
    if (s.word == kEmpty) return &s;
    if (s.hash == hash && s.keyLength == word.size() &&
        (word.empty() || std::memcmp(keys.data() + s.keyAt, word.data(), word.size()) == 0))
      return &s;
  }
}

void PPWordCache::Shard::grow() {
  std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& s : old) {
    if (s.word == kEmpty) continue;
    std::size_t i = s.hash & mask;
    while (slots[i].word != kEmpty) i = (i + 1) & mask;
    slots[i] = s;
  }
}

PPWordCache::Slot& PPWordCache::Shard::add(std::string_view word, uint64_t hash) {
  if (count >= kMaxWords || keys.size() + word.size() > kMaxKeyBytes) {
    slots.clear();
    keys.clear();
    words.clear();
    count = 0;
  }
  // At most half full, so that probes stay short.
  if ((count + 1) * 2 > slots.size()) grow();
  Slot& s = const_cast<Slot&>(*slotOf(word, hash));
  s.hash = hash;
  s.keyAt = static_cast<uint32_t>(keys.size());
  s.keyLength = static_cast<uint32_t>(word.size());
  s.word = kNoGlyphs;
  keys.append(word);
  ++count;
  return s;
}

const PPShapedWord* PPWordCache::find(std::string_view word) const {
  const uint64_t hash = hashOf(word);
  const Slot* s = shards_[shardOf(hash)].slotOf(word, hash);
  return s && s->word < kNoGlyphs ? &shards_[shardOf(hash)].words[s->word] : nullptr;
}

bool PPWordCache::findAdvance(std::string_view word, uint64_t hash, int64_t& advance) const {
  const Slot* s = shards_[shardOf(hash)].slotOf(word, hash);
  if (!s || s->word == kEmpty) return false;
  advance = s->advance;
  return true;
}

const PPShapedWord& PPWordCache::insert(std::string_view word, PPShapedWord shaped) {
  const uint64_t hash = hashOf(word);
  Shard& shard = shards_[shardOf(hash)];
  const Slot* found = shard.slotOf(word, hash);
  Slot& s = found && found->word != kEmpty ? const_cast<Slot&>(*found) : shard.add(word, hash);
  s.advance = shaped.advance;
  s.word = static_cast<uint32_t>(shard.words.size());
  shard.words.push_back(std::move(shaped));
  return shard.words.back();
}

void PPWordCache::insertAdvance(std::string_view word, uint64_t hash, int64_t advance) {
  shards_[shardOf(hash)].add(word, hash).advance = advance;
}

std::size_t PPWordCache::size() const {
  std::size_t n = 0;
  for (const Shard& s : shards_) n += s.count;
  return n;
}
