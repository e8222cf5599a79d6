// Words of a font read from one of several threads: words the font has
// cached are read without changing it, the others shaped and kept here.
#pragma once

#include <hb.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/text_font.h"

class PPWordCache;

// Readers of one font may be used at once, each from its own thread, while
// the font itself is not used; a reader lives no longer than its font.
class PPWordReader {
 public:
  explicit PPWordReader(const PPTextFont& font);
  ~PPWordReader();  // adds its cache hits to the font's
  PPWordReader(const PPWordReader&) = delete;
  PPWordReader& operator=(const PPWordReader&) = delete;

  // font.advance(word), the same number.
  int64_t advance(std::string_view word);
  // font.shape(word), the same glyphs; the view holds until the next call.
  PPShapedWord shape(std::string_view word);

  // The reader of `font` in use on this thread (see PPReadingThrough), or
  // null.
  static PPWordReader* inUseFor(const PPTextFont& font);

 private:
  friend class PPReadingThrough;
  friend class PPTextFont;  // which has looked for the word in the face's tables already

  // advance() and shape() for a word the face's tables do not show.
  int64_t cachedAdvance(std::string_view word);
  PPShapedWord cachedShape(std::string_view word);

  const PPTextFont& font_;
  hb_buffer_t* buffer_;
  std::unique_ptr<PPWordCache> own_;  // words the font had not cached
  uint64_t hits_ = 0;
  PPWordReader* outer_ = nullptr;  // the reader in use before this one on its thread
};

// While it lives, the font's shape() and advance() called on this thread go
// through `reader`, so that threads that each have a reader of their own
// share the font without changing it. Made and ended on one thread.
class PPReadingThrough {
 public:
  explicit PPReadingThrough(PPWordReader& reader);
  ~PPReadingThrough();
  PPReadingThrough(const PPReadingThrough&) = delete;
  PPReadingThrough& operator=(const PPReadingThrough&) = delete;

 private:
  PPWordReader& reader_;
};
