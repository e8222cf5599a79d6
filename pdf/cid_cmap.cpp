#include "pdf/cid_cmap.h"

#include "pdf/cmap_blocks.h"
#include "pdf/pdf_syntax.h"

namespace {

constexpr std::string_view kSystem =
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> def\n";
constexpr std::string_view kCodeSpace =
    "/CMapType 1 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n";

}  // namespace

std::string PPCidCMap(std::string_view name, const std::map<uint32_t, uint32_t>& cidOfCode) {
  std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
  out += kSystem;
  out += "/CMapName";
  PPAppendName(out, name);
  out += " def\n";
  out += kCodeSpace;
  PPAppendCMapBlocks(out, "cidchar", cidOfCode,
                     [](std::string& block, uint32_t code, uint32_t cid) {
                       PPAppendHexCode(block, code);
                       block += ' ';
                       PPAppendInteger(block, cid);
                       block += '\n';
                       return true;
                     });
  out += kPPCMapTail;
  return out;
}
