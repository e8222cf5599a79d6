#include "pdf/to_unicode.h"

#include "pdf/pdf_syntax.h"

namespace {

constexpr std::string_view kHead =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n";
constexpr std::string_view kTail =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";
// The most entries one bfchar block may hold.
constexpr std::size_t kBlock = 100;

}  // namespace

std::string PPToUnicodeCMap(const std::map<uint32_t, std::string>& text) {
  std::string out(kHead);
  std::string block;
  std::size_t inBlock = 0;
  auto flush = [&] {
    if (inBlock == 0) return;
    PPAppendInteger(out, static_cast<int64_t>(inBlock));
    out += " beginbfchar\n";
    out += block;
    out += "endbfchar\n";
    block.clear();
    inBlock = 0;
  };
  for (const auto& [glyph, chars] : text) {
    if (chars.empty() || glyph > 0xFFFF) continue;
    PPAppendHexCode(block, glyph);
    block += " <";
    PPAppendUtf16Hex(block, chars);
    block += ">\n";
    if (++inBlock == kBlock) flush();
  }
  flush();
  out += kTail;
  return out;
}
