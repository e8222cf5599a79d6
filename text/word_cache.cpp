/*
 * Stores words in shards, each an open-addressed table whose slots point at entries packed into
 * blocks of raw bytes. The hash's top six bits choose the shard and its low bits the first slot to
 * probe; the 32 bits kept in the slot reject most other words before any bytes are compared. Both
 * ways of adding go through Shard::add, which may empty the shard or grow its table before it
 * writes header and word, and the caller fills in the rest. Growing leaves entries where they are,
 * while clear() frees them and ends the views handed out.
 */
#include "text/word_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kFirstBlock = 512, kLargestBlock = 65536;

// 13 becomes 16, and 16 stays 16.
std::size_t roundUp8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

// The word's bytes equal those at `at`, compared without a library call for
// a short word.
bool sameBytes(const char* at, std::string_view word) {
  const std::size_t n = word.size();
  if (n > 16) return std::memcmp(at, word.data(), n) == 0;
  for (std::size_t i = 0; i < n; ++i)
    if (at[i] != word[i]) return false;
  return true;
}

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The last 1 to 7 bytes, read in at most two fixed-size pieces that may
// overlap (the length is hashed too, so the value stays a function of the bytes).
uint64_t loadTail(const char* p, std::size_t n) {
  // Five bytes are read as bytes 0-3 and 1-4; three, below, as 0-1 and 1-2.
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

// Multiplying carries bits only upwards, so the shifts bring high bits down again: the shard is
// taken from the top of the hash and the slot from the bottom, and both must depend on the whole
// word.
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
  // Without the length, "aa" and "aaa" would hash alike, as loadTail gives the same value for
  // both.
  uint64_t h = word.size() * k;
  const char* p = word.data();
  std::size_t n = word.size();
  for (; n >= 8; p += 8, n -= 8) h = (h ^ load8(p)) * k + (h >> 29);
  if (n) h = (h ^ loadTail(p, n)) * k + (h >> 29);
  return mix(h);
}

PPWordCache::PPWordCache(std::size_t maxWords, std::size_t maxBytes) {
  for (Shard& s : shards_) {
    // Limits hold per shard: the default 200000 words make 3125 for each, so one shard may empty
    // while others have room.
    s.maxWords = std::max<std::size_t>(1, maxWords / kShards);
    s.maxBytes = maxBytes / kShards;
  }
}
PPWordCache::~PPWordCache() = default;

// Returns the word's slot, or the empty slot where it would go; null only when there is no table.
// The mask needs a power-of-two size, and the loop ends only because add() keeps empty slots in
// the table.
const PPWordCache::Slot* PPWordCache::Shard::slotOf(std::string_view word, uint64_t hash) const {
  if (slots.empty()) return nullptr;
  const std::size_t mask = slots.size() - 1;
  const auto low = static_cast<uint32_t>(hash);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots[i];
    if (!s.entry) return &s;
    if (s.hash == low && s.keyLength == word.size() && sameBytes(keyOf(s.entry), word)) return &s;
  }
}

void PPWordCache::Shard::grow() {
  std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& s : old) {
    if (!s.entry) continue;
    // The stored low half of the hash is enough to place a slot again, so no entry is read; the
    // words are already distinct, so no bytes are compared.
    std::size_t i = s.hash & mask;
    while (slots[i].entry) i = (i + 1) & mask;
    slots[i] = s;
  }
}

char* PPWordCache::Shard::take(std::size_t size) {
  size = roundUp8(size);
  if (blocks.empty() || blockUsed + size > blockSize) {
    // Blocks go 512, 1024 and so on up to 65536 bytes; a larger entry gets a block of exactly its
    // size. What is left of the previous block stays unused.
    blockSize = std::max(
        size, std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocks.size(), 8)));
    blocks.emplace_back(new char[blockSize]);  // not cleared: memory is touched as written
    blockUsed = 0;
  }
  char* at = blocks.back().get() + blockUsed;
  blockUsed += size;
  bytes += size;
  return at;
}

void PPWordCache::Shard::clear() {
  slots.clear();
  blocks.clear();
  blockUsed = blockSize = 0;
  count = bytes = 0;
}

PPWordCache::Slot& PPWordCache::Shard::add(std::string_view word, uint64_t hash,
                                           std::size_t extra) {
  const std::size_t size = sizeof(Header) + roundUp8(word.size()) + extra;
  // An entry larger than maxBytes is still stored, alone in the emptied shard, and the next add
  // empties it again.
  if (count >= maxWords || bytes + size > maxBytes) clear();
  // At most half full, so that probes stay short.
  if ((count + 1) * 2 > slots.size()) grow();
  // Looked up only now, since clear() and grow() both replace the slots. The table is not empty
  // here, so the result is not null.
  const Slot* found = slotOf(word, hash);
  Slot& s = const_cast<Slot&>(*found);
  // A word already present keeps its slot and count but points to the new entry; the old entry's
  // bytes stay used until the shard empties.
  if (!s.entry) ++count;
  char* entry = take(size);
  new (entry) Header{};
  if (!word.empty()) std::memcpy(entry + sizeof(Header), word.data(), word.size());
  s.entry = entry;
  s.hash = static_cast<uint32_t>(hash);
  s.keyLength = static_cast<uint32_t>(word.size());
  return s;
}

bool PPWordCache::find(std::string_view word, uint64_t hash, PPShapedWord& out) const {
  const Slot* s = shards_[shardOf(hash)].slotOf(word, hash);
  if (!s || !s->entry) return false;
  const auto* h = reinterpret_cast<const Header*>(s->entry);
  // A word known by its advance alone counts as a miss here, so that the caller shapes it and
  // inserts its glyphs.
  if (!h->shaped) return false;
  const auto* pieces =
      reinterpret_cast<const PPShapedPiece*>(keyOf(s->entry) + roundUp8(s->keyLength));
  out.pieces = PPSpan<const PPShapedPiece>(pieces, h->pieces);
  out.glyphs = reinterpret_cast<const PPShapedGlyph*>(pieces + h->pieces);
  out.advance = h->advance;
  return true;
}

bool PPWordCache::findAdvance(std::string_view word, uint64_t hash, int64_t& advance) const {
  const Slot* s = shards_[shardOf(hash)].slotOf(word, hash);
  if (!s || !s->entry) return false;
  advance = reinterpret_cast<const Header*>(s->entry)->advance;
  return true;
}

PPShapedWord PPWordCache::insert(std::string_view word, const PPShapedWordData& shaped) {
  const uint64_t hash = hashOf(word);
  Shard& shard = shards_[shardOf(hash)];
  // A word cached by its advance gets an entry of its own with its glyphs.
  Slot& s = shard.add(word, hash,
                      shaped.pieces.size() * sizeof(PPShapedPiece) +
                          shaped.glyphs.size() * sizeof(PPShapedGlyph));
  auto* h = reinterpret_cast<Header*>(const_cast<char*>(s.entry));
  h->advance = shaped.advance;
  h->pieces = static_cast<uint32_t>(shaped.pieces.size());
  h->glyphs = static_cast<uint32_t>(shaped.glyphs.size());
  h->shaped = true;
  auto* pieces = reinterpret_cast<PPShapedPiece*>(const_cast<char*>(keyOf(s.entry)) +
                                                  roundUp8(word.size()));
  // The block is raw memory, so the pieces and glyphs are constructed in place; clear() frees it
  // without running their destructors.
  std::uninitialized_copy(shaped.pieces.begin(), shaped.pieces.end(), pieces);
  std::uninitialized_copy(shaped.glyphs.begin(), shaped.glyphs.end(),
                          reinterpret_cast<PPShapedGlyph*>(pieces + shaped.pieces.size()));
  PPShapedWord out;
  out.pieces = PPSpan<const PPShapedPiece>(pieces, shaped.pieces.size());
  out.glyphs = reinterpret_cast<const PPShapedGlyph*>(pieces + shaped.pieces.size());
  out.advance = shaped.advance;
  return out;
}

// The new header leaves `shaped` false, so adding a word that has glyphs would hide them from
// find().
void PPWordCache::insertAdvance(std::string_view word, uint64_t hash, int64_t advance) {
  Slot& s = shards_[shardOf(hash)].add(word, hash, 0);
  reinterpret_cast<Header*>(const_cast<char*>(s.entry))->advance = advance;
}

void PPWordCache::prefetchSlot(uint64_t hash) const {
  const Shard& shard = shards_[shardOf(hash)];
  if (!shard.slots.empty()) __builtin_prefetch(&shard.slots[hash & (shard.slots.size() - 1)]);
}

void PPWordCache::prefetchEntry(std::size_t length, uint64_t hash) const {
  const Shard& shard = shards_[shardOf(hash)];
  if (shard.slots.empty()) return;
  const std::size_t mask = shard.slots.size() - 1;
  const auto low = static_cast<uint32_t>(hash);
  // Probes as slotOf does but without comparing the word's bytes, which would read the very entry
  // being fetched; a wrong match costs only a useless fetch.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = shard.slots[i];
    if (!s.entry) return;
    if (s.hash == low && s.keyLength == length) {
      __builtin_prefetch(s.entry);
      // May lie past a short entry, which a prefetch tolerates.
      __builtin_prefetch(s.entry + 64);
      return;
    }
  }
}

std::size_t PPWordCache::size() const {
  std::size_t n = 0;
  for (const Shard& s : shards_) n += s.count;
  return n;
}
