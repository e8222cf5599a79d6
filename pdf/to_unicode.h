// The ToUnicode CMap of a font's glyph codes, so that text copied or
// searched in a reader gives the characters back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The CMap's text (uncompressed) for the glyphs' characters (UTF-8), the
// glyphs in short codes or as 2-byte ids (PPAppendGlyphCode); glyphs with no
// characters, or without a code, are left out.
std::string PPToUnicodeCMap(const std::map<uint32_t, std::string>& text, bool shortCodes);
