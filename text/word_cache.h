// Shaped words by their bytes, in one open-addressed table, so that a word
// seen before costs one probe into a flat array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_font.h"

class PPWordCache {
 public:
  // The cached word, or null.
  const PPShapedWord* find(std::string_view word) const;
  // The advance in ticks of a cached word; false when it is not cached.
  bool findAdvance(std::string_view word, int64_t& advance) const;
  // Adds a word not yet cached; the table empties first when it is full.
  const PPShapedWord& insert(std::string_view word, PPShapedWord shaped);
  std::size_t size() const { return words_.size(); }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t keyAt = 0, keyLength = 0;
    int64_t advance = 0;
    uint32_t word = kEmpty;  // index in words_
  };
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  const Slot* slotOf(std::string_view word, uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;
  std::string keys_;  // every key's bytes, one after another
  std::vector<PPShapedWord> words_;
};
