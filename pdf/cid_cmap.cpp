/*
 * Writes the CMap as PostScript text: a fixed opening, the name, the code space for the chosen
 * code length, then the glyph-to-CID entries in blocks, and the shared tail. The same shortCodes
 * value has to shape both the code space and the entries, or the codes would fall outside it.
 */
#include "pdf/cid_cmap.h"

#include "pdf/cmap_blocks.h"
#include "pdf/pdf_syntax.h"

namespace {

constexpr std::string_view kSystem =
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> def\n";
}  // namespace

std::string PPCidCMap(std::string_view name, const std::map<uint32_t, uint32_t>& cidOfGlyph,
                      bool shortCodes) {
  std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
  out += kSystem;
  out += "/CMapName";
  PPAppendName(out, name);
  out += " def\n/CMapType 1 def\n";
  out += PPGlyphCodeSpace(shortCodes);
  PPAppendCMapBlocks(out, "cidchar", cidOfGlyph,
                     [shortCodes](std::string& block, uint32_t glyph, uint32_t cid) {
                       // Such a glyph has no short code; returning false keeps it out of the block
                       // and its count.
                       if (shortCodes && glyph >= kPPShortCodeGlyphs) return false;
                       PPAppendGlyphCode(block, glyph, shortCodes);
                       block += ' ';
                       PPAppendInteger(block, cid);
                       block += '\n';
                       return true;
                     });
  out += kPPCMapTail;
  return out;
}
