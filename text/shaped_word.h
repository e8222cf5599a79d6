// Shaped words as shaping makes them and the word caches hold them.
#pragma once

#include <cstdint>
#include <vector>

#include "text/face.h"
#include "text/span.h"

// Layout positions are integers in this fraction of a point, so that sums
// are exact.
constexpr int64_t kPPTicksPerPoint = 65536;

// A glyph of a shaped word.
struct PPShapedGlyph {
  uint32_t id = 0;
  uint32_t cluster = 0;  // byte offset in the word
  int64_t x = 0;         // ticks from its piece's start
  int64_t y = 0;         // ticks above the baseline
};

// One face's glyphs for a run of a word's characters, in visual order: the
// word's glyphs [first, first + count).
struct PPShapedPiece {
  const PPFace* face = nullptr;
  bool rightToLeft = false;
  uint32_t begin = 0, end = 0;  // the word's bytes it shows
  uint32_t first = 0, count = 0;
  int64_t advance = 0;  // ticks
};

// A text without blanks or tabs, shaped, as a cache holds it: its pieces
// and all their glyphs, kept next to each other and to the word's bytes.
struct PPShapedWord {
  PPSpan<const PPShapedPiece> pieces;
  const PPShapedGlyph* glyphs = nullptr;
  int64_t advance = 0;  // ticks

  const PPShapedGlyph* glyphsOf(const PPShapedPiece& piece) const {
    return glyphs + piece.first;
  }
};

// A word as shaping makes it, before a cache takes it.
struct PPShapedWordData {
  std::vector<PPShapedPiece> pieces;
  std::vector<PPShapedGlyph> glyphs;
  int64_t advance = 0;  // ticks
};
