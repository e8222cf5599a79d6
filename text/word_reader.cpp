#include "text/word_reader.h"

#include "text/word_cache.h"
#include "text/word_shaping.h"

namespace {

// The readers in use on this thread, the last one put in use first.
thread_local PPWordReader* readersInUse = nullptr;

}  // namespace

namespace {

// Words a reader keeps of those its font lacks: mostly the page numbers and
// times of titles, new on almost every page, so that keeping many would only
// grow with the document.
constexpr std::size_t kReaderWords = 4096;
constexpr std::size_t kReaderBytes = std::size_t{512} << 10;

}  // namespace

PPWordReader::PPWordReader(const PPTextFont& font)
    : font_(font),
      buffer_(hb_buffer_create()),
      own_(std::make_unique<PPWordCache>(kReaderWords, kReaderBytes)) {}

PPWordReader::~PPWordReader() {
  font_.hits_.fetch_add(hits_, std::memory_order_relaxed);
  hb_buffer_destroy(buffer_);
}

int64_t PPWordReader::advance(std::string_view word) {
  int64_t plain = 0;
  return font_.plain_.advance(word, plain) ? plain : cachedAdvance(word);
}

PPShapedWord PPWordReader::shape(std::string_view word) {
  PPShapedWord plain;
  return font_.plain_.shape(word, plain) ? plain : cachedShape(word);
}

int64_t PPWordReader::cachedAdvance(std::string_view word) {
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

PPShapedWord PPWordReader::cachedShape(std::string_view word) {
  const uint64_t hash = PPWordCache::hashOf(word);
  PPShapedWord found;
  if (font_.words_->find(word, hash, found)) {
    ++hits_;
    return found;
  }
  if (own_->find(word, hash, found)) return found;
  return own_->insert(word, PPShapeWord(font_, word, buffer_));
}

PPWordReader* PPWordReader::inUseFor(const PPTextFont& font) {
  for (PPWordReader* r = readersInUse; r; r = r->outer_)
    if (&r->font_ == &font) return r;
  return nullptr;
}

PPReadingThrough::PPReadingThrough(PPWordReader& reader) : reader_(reader) {
  reader_.outer_ = readersInUse;
  readersInUse = &reader_;
}

PPReadingThrough::~PPReadingThrough() {
  // Taken out wherever it stands, whatever the order of the ends.
  for (PPWordReader** at = &readersInUse; *at; at = &(*at)->outer_) {
    if (*at == &reader_) {
      *at = reader_.outer_;
      break;
    }
  }
  reader_.outer_ = nullptr;
}
