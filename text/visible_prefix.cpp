#include "text/visible_prefix.h"

#include <algorithm>
#include <cmath>

#include "text/visual_order.h"

namespace {

// Lines up to this long are laid out whole; so are the pieces of a word.
constexpr std::size_t kPiece = 4096;

bool isGap(char c) { return c == ' ' || c == '\t'; }

// The end of the piece from `from`: at most kPiece bytes, not inside a
// character's bytes.
std::size_t pieceEnd(std::string_view word, std::size_t from) {
  std::size_t at = std::min(word.size(), from + kPiece);
  while (at < word.size() && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

std::size_t PPVisiblePrefix(const PPTextFont& font, std::string_view line, double maxPoints) {
  if (line.size() <= kPiece || !(maxPoints >= 0) || !std::isfinite(maxPoints)) return line.size();
  if (PPNeedsVisualOrder(line)) return line.size();
  const double limit = maxPoints * kPPTicksPerPoint;
  const int64_t blank = font.blankAdvance(), tab = 8 * blank;
  int64_t x = 0;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      x += blank;
      ++at;
    } else if (line[at] == '\t') {
      if (tab > 0) x = (x / tab + 1) * tab;
      ++at;
    } else {
      std::size_t end = at;
      while (end < line.size() && !isGap(line[end])) ++end;
      for (std::size_t piece = at; piece < end;) {
        const std::size_t next = end - piece > kPiece ? pieceEnd(line, piece) : end;
        x += font.advance(line.substr(piece, next - piece));
        piece = next;
        if (static_cast<double>(x) > limit) return next;
      }
      at = end;
    }
    if (static_cast<double>(x) > limit) return at;
  }
  return line.size();
}
