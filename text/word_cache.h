// Shaped words by their bytes, in open-addressed tables, so that a word seen
// before costs one probe into a flat array and one stretch of memory. A word
// may be cached with its advance only, its glyphs added when it is first
// drawn. The words are spread
// over shards by their hash, so that words of different shards can be added
// from different threads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_font.h"

class PPWordCache {
 public:
  static constexpr std::size_t kShards = 64;
  static uint64_t hashOf(std::string_view word);
  static std::size_t shardOf(uint64_t hash) { return static_cast<std::size_t>(hash >> 58); }

  // Words and bytes of entries kept for a font, beyond which a shard that
  // is full empties first.
  static constexpr std::size_t kFontWords = 200000;
  static constexpr std::size_t kFontBytes = std::size_t{128} << 20;

  explicit PPWordCache(std::size_t maxWords = kFontWords, std::size_t maxBytes = kFontBytes);
  ~PPWordCache();
  PPWordCache(const PPWordCache&) = delete;
  PPWordCache& operator=(const PPWordCache&) = delete;

  // The cached word with its glyphs; false when it is not cached with them.
  bool find(std::string_view word, uint64_t hash, PPShapedWord& out) const;
  // The advance in ticks of a cached word; false when it is not cached.
  // Safe from several threads while nothing is added.
  bool findAdvance(std::string_view word, int64_t& advance) const {
    return findAdvance(word, hashOf(word), advance);
  }
  bool findAdvance(std::string_view word, uint64_t hash, int64_t& advance) const;
  // Adds the word's glyphs; a shard that is full empties first. The view
  // holds until the shard empties.
  PPShapedWord insert(std::string_view word, const PPShapedWordData& shaped);
  // Adds a word not yet cached by its advance; safe from several threads at
  // once for words of different shards while nothing reads the cache.
  void insertAdvance(std::string_view word, uint64_t hash, int64_t advance);
  std::size_t size() const;
  // Starts reading the memory that looking the word up reads: its place in
  // the table, then (once that has arrived) its entry. Only a hint; safe
  // while nothing is added.
  void prefetchSlot(uint64_t hash) const;
  void prefetchEntry(std::size_t length, uint64_t hash) const;

 private:
  // A word's entry in its shard's blocks: a header, the word's bytes, then
  // with glyphs its pieces and its glyphs, so that reading a cached word
  // touches one stretch of memory.
  struct Header {
    int64_t advance = 0;
    uint32_t pieces = 0, glyphs = 0;
    bool shaped = false;  // the pieces and glyphs follow
  };
  static const char* keyOf(const char* entry) { return entry + sizeof(Header); }
  // Sixteen bytes, so that a shard's table takes little of the caches.
  struct Slot {
    const char* entry = nullptr;  // null: empty
    uint32_t hash = 0;            // the low half of the word's hash
    uint32_t keyLength = 0;
  };

  struct Shard {
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockUsed = 0, blockSize = 0;  // of the last block
    std::size_t count = 0, bytes = 0;
    std::size_t maxWords = 0, maxBytes = 0;

    const Slot* slotOf(std::string_view word, uint64_t hash) const;
    // Adds the word's entry with room for `extra` bytes after its bytes.
    Slot& add(std::string_view word, uint64_t hash, std::size_t extra);
    // Room for `size` bytes aligned to eight, in the blocks.
    char* take(std::size_t size);
    void clear();
    void grow();
  };

  Shard shards_[kShards];
};
