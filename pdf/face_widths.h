// Per-face facts the writer needs on every thread: whether the face can be
// embedded and its glyphs' advances in the units a PDF font's widths use.
#pragma once

#include <cstdint>
#include <vector>

#include "pdf/cff_charset.h"
#include "text/face.h"

// The outlines a face's glyphs are embedded with.
enum class PPPdfOutlines { None, TrueType, Cff };

struct PPPdfFaceWidths {
  // TrueType outlines ('glyf' and 'loca') or CFF ones ('CFF '); a face with
  // neither (a bitmap colour emoji face, variable CFF2 outlines) is drawn as
  // images instead.
  PPPdfOutlines outlines = PPPdfOutlines::None;
  bool embeddable = false;
  // Of CFF outlines: whether the font program keys its glyphs by CID, and
  // the CID of each glyph where that is not its id.
  PPCffCharset charset;
  // Advance of each glyph in 1000ths of the em, rounded to 3 places: the
  // value the font's width array holds and the text positions count with.
  std::vector<double> advance;
  // The glyph of U+0020 when it has an advance, else 0.
  uint32_t blank = 0;
  // A face of at most kPPShortCodeGlyphs glyphs has its glyphs written in
  // short codes (PPAppendGlyphCode); a larger one in 2-byte glyph ids.
  bool shortCodes = false;
  double of(uint32_t glyph) const { return glyph < advance.size() ? advance[glyph] : 0.0; }
  uint32_t cidOf(uint32_t glyph) const {
    return glyph < charset.cids.size() ? charset.cids[glyph] : glyph;
  }
};

// Made on first use and kept for the process; thread-safe.
const PPPdfFaceWidths& PPPdfWidthsOf(const PPFace& face);

// Whether text in the face can be written as an embedded font.
inline bool PPPdfCanEmbed(const PPFace& face) { return PPPdfWidthsOf(face).embeddable; }
