#include "text/word_reader.h"

#include "text/word_cache.h"
#include "text/word_shaping.h"

PPWordReader::PPWordReader(const PPTextFont& font)
    : font_(font), buffer_(hb_buffer_create()), own_(std::make_unique<PPWordCache>()) {}

PPWordReader::~PPWordReader() {
  font_.hits_.fetch_add(hits_, std::memory_order_relaxed);
  hb_buffer_destroy(buffer_);
}

int64_t PPWordReader::advance(std::string_view word) {
  const uint64_t hash = PPWordCache::hashOf(word);
  int64_t found = 0;
  if (font_.words_->findAdvance(word, hash, found)) {
    ++hits_;
    return found;
  }
  if (own_->findAdvance(word, hash, found)) return found;
  const int64_t shaped = PPWordAdvance(font_, word, buffer_);
  own_->insertAdvance(word, hash, shaped);
  return shaped;
}
