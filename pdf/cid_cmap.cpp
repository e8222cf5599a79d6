#include "pdf/cid_cmap.h"

#include "pdf/pdf_syntax.h"

namespace {

constexpr std::string_view kSystem =
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> def\n";
constexpr std::string_view kCodeSpace =
    "/CMapType 1 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n";
constexpr std::string_view kTail =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";
// The most entries one cidchar block may hold.
constexpr std::size_t kBlock = 100;

}  // namespace

std::string PPCidCMap(std::string_view name, const std::map<uint32_t, uint32_t>& cidOfCode) {
  std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
  out += kSystem;
  out += "/CMapName";
  PPAppendName(out, name);
  out += " def\n";
  out += kCodeSpace;
  std::string block;
  std::size_t inBlock = 0;
  auto flush = [&] {
    if (inBlock == 0) return;
    PPAppendInteger(out, static_cast<int64_t>(inBlock));
    out += " begincidchar\n";
    out += block;
    out += "endcidchar\n";
    block.clear();
    inBlock = 0;
  };
  for (const auto& [code, cid] : cidOfCode) {
    if (code > 0xFFFF) continue;
    PPAppendHexCode(block, code);
    block += ' ';
    PPAppendInteger(block, cid);
    block += '\n';
    if (++inBlock == kBlock) flush();
  }
  flush();
  out += kTail;
  return out;
}
