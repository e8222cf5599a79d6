// The encoding CMap of a font whose codes are glyphs in short codes, or
// 2-byte glyph ids that are not the CIDs its font program keys glyphs by.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The CMap's text (uncompressed), named `name`, mapping each glyph's code
// (PPAppendGlyphCode) to its CID.
std::string PPCidCMap(std::string_view name, const std::map<uint32_t, uint32_t>& cidOfGlyph,
                      bool shortCodes);
