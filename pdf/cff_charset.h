// What a PDF font needs of a face's CFF outlines: whether glyphs are keyed
// by CID and, if so, each glyph's CID, which is what a reader of the font
// program looks glyphs up by.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/status.h"

struct PPCffCharset {
  uint32_t glyphs = 0;  // how many the font program holds
  bool cidKeyed = false;
  // By glyph id, for a CID-keyed font; empty for one keyed by name.
  std::vector<uint16_t> cids;
};

// Reads the charset of a 'CFF ' table (a bare CFF font program); fails on
// bytes that are not one.
PPStatus PPReadCffCharset(std::string_view table, PPCffCharset& charset);
