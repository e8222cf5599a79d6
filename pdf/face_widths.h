// Per-face facts the writer needs on every thread: whether the face can be
// embedded and its glyphs' advances in the units a PDF font's widths use.
#pragma once

#include <cstdint>
#include <vector>

#include "text/face.h"

struct PPPdfFaceWidths {
  // The face has TrueType outlines ('glyf' and 'loca'); a face without them
  // (a bitmap colour emoji face, CFF outlines) is drawn as images instead.
  bool embeddable = false;
  // Advance of each glyph in 1000ths of the em, rounded to 3 places: the
  // value the font's width array holds and the text positions count with.
  std::vector<double> advance;
  // The glyph of U+0020 when it has an advance, else 0.
  uint32_t blank = 0;
  double of(uint32_t glyph) const { return glyph < advance.size() ? advance[glyph] : 0.0; }
};

// Made on first use and kept for the process; thread-safe.
const PPPdfFaceWidths& PPPdfWidthsOf(const PPFace& face);

// Whether text in the face can be written as an embedded font.
inline bool PPPdfCanEmbed(const PPFace& face) { return PPPdfWidthsOf(face).embeddable; }
