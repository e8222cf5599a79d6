#include "engine/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// Length of the well-formed sequence starting at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return len;
}

}  // namespace

std::size_t PPUtf8CutLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // Only the sequence that straddles the cut matters: it starts at most three
  // bytes before it.
  std::size_t start = limit;
  for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
    const auto c = static_cast<unsigned char>(text[limit - back]);
    if ((c & 0xC0) != 0x80) {
      start = limit - back;
      break;
    }
  }
  if (start < limit) {
    std::size_t len = sequenceLength(text, start);
    if (len > 1 && start + len > limit) return start;
  }
  return limit;
}

std::size_t PPUtf8SequenceLength(std::string_view text, std::size_t at) {
  return at < text.size() ? sequenceLength(text, at) : 0;
}

bool PPIsValidUtf8(std::string_view text) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    // Plain ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    std::size_t len = sequenceLength(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}
