// Word advances of a font read from one of several threads: words the font
// has cached are read without changing it, the others shaped and kept here.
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

 private:
  const PPTextFont& font_;
  hb_buffer_t* buffer_;
  std::unique_ptr<PPWordCache> own_;  // words the font had not cached
  uint64_t hits_ = 0;
};
