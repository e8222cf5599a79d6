// Shaped words by their bytes, in open-addressed tables, so that a word seen
// before costs one probe into a flat array. A word may be cached with its
// advance only, its glyphs added when it is first drawn. The words are spread
// over shards by their hash, so that words of different shards can be added
// from different threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_font.h"

class PPWordCache {
 public:
  static constexpr std::size_t kShards = 64;
  static uint64_t hashOf(std::string_view word);
  static std::size_t shardOf(uint64_t hash) { return static_cast<std::size_t>(hash >> 58); }

  // The cached word with its glyphs, or null.
  const PPShapedWord* find(std::string_view word) const;
  // The advance in ticks of a cached word; false when it is not cached.
  // Safe from several threads while nothing is added.
  bool findAdvance(std::string_view word, int64_t& advance) const {
    return findAdvance(word, hashOf(word), advance);
  }
  bool findAdvance(std::string_view word, uint64_t hash, int64_t& advance) const;
  // Adds the word's glyphs; a shard that is full empties first.
  const PPShapedWord& insert(std::string_view word, PPShapedWord shaped);
  // Adds a word not yet cached by its advance; safe from several threads at
  // once for words of different shards while nothing reads the cache.
  void insertAdvance(std::string_view word, uint64_t hash, int64_t advance);
  std::size_t size() const;

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t keyAt = 0, keyLength = 0;
    int64_t advance = 0;
    uint32_t word = kEmpty;  // index in words, or kNoGlyphs
  };
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr uint32_t kNoGlyphs = 0xFFFFFFFEu;

  struct Shard {
    std::vector<Slot> slots;
    std::string keys;  // every key's bytes, one after another
    std::vector<PPShapedWord> words;
    std::size_t count = 0;

    const Slot* slotOf(std::string_view word, uint64_t hash) const;
    Slot& add(std::string_view word, uint64_t hash);
    void grow();
  };

  Shard shards_[kShards];
};
