// The ToUnicode CMap of a font with 2-byte glyph codes, so that text
// copied or searched in a reader gives the characters back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The CMap's text (uncompressed) for the glyphs' characters (UTF-8); glyphs
// with no characters are left out.
std::string PPToUnicodeCMap(const std::map<uint32_t, std::string>& text);
