// A face embedded as a subset: a Type0 font with glyph ids as its codes, its
// ToUnicode map, and a CID font with its widths and descriptor over the
// subset, a CIDFontType2 over a TrueType font file or a CIDFontType0 over a
// CFF program (CIDFontType0C).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "pdf/object_writer.h"
#include "engine/status.h"
#include "text/face.h"

// The six capital letters before a subset's name, from the face and the
// glyphs it keeps: the same input gives the same tag in every run.
std::string PPSubsetTag(const PPFace& face, const std::map<uint32_t, std::string>& glyphs);

// What embedding a face makes before anything is written: its subset and
// ToUnicode map compressed, or why no subset could be made. The face is one
// that can be embedded (PPPdfWidthsOf), as every face a page names is.
// Thread-safe, so that a document's fonts are made at once.
struct PPEmbeddedFontParts {
  PPStatus status;
  std::size_t fileSize = 0;
  std::string file, toUnicode;  // compressed
  // The encoding CMap from glyph ids to the CIDs of a CID-keyed program,
  // compressed; empty when the CIDs are the glyph ids (Identity-H).
  std::string encoding;
};
PPEmbeddedFontParts PPMakeEmbeddedFont(const PPFace& face,
                                       const std::map<uint32_t, std::string>& glyphs);

// Writes the font's objects from its parts, the Type0 font as `type0`;
// `glyphs` are the glyphs the document shows with their characters.
PPStatus PPWriteEmbeddedFont(PPObjectWriter& writer, uint32_t type0, const PPFace& face,
                             const std::map<uint32_t, std::string>& glyphs,
                             const PPEmbeddedFontParts& parts);
