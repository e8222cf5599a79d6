/*
 * Builds the CMap by appending a fixed head, the code space, blocks of glyph-to-text entries and a
 * fixed tail, in that order. The same shortCodes flag goes to the code space and to each entry, so
 * that the declared codes and the written ones agree.
 */
#include "pdf/to_unicode.h"

#include "pdf/cmap_blocks.h"
#include "pdf/pdf_syntax.h"

namespace {

constexpr std::string_view kHead =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n";

}  // namespace

std::string PPToUnicodeCMap(const std::map<uint32_t, std::string>& text, bool shortCodes) {
  std::string out(kHead);
  out += PPGlyphCodeSpace(shortCodes);
  PPAppendCMapBlocks(out, "bfchar", text,
                     [shortCodes](std::string& block, uint32_t glyph, const std::string& chars) {
                       // Tested before anything is appended, so a glyph that is left out leaves no
                       // half-written entry in the block.
                       if (chars.empty() || (shortCodes && glyph >= kPPShortCodeGlyphs))
                         return false;
                       PPAppendGlyphCode(block, glyph, shortCodes);
                       block += " <";
                       PPAppendUtf16Hex(block, chars);
                       block += ">\n";
                       return true;
                     });
  out += kPPCMapTail;
  return out;
}
