// What the CMaps a document carries share: their end, and their entries in
// blocks of at most a hundred.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/pdf_syntax.h"

inline constexpr std::string_view kPPCMapTail =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";

// Appends "N begin`kind`" ... "end`kind`" blocks of the entries that
// `entry(block, key, value)` appends to `block` (it returns false for one it
// leaves out), over the map's codes up to 0xFFFF.
template <class Map, class Entry>
void PPAppendCMapBlocks(std::string& out, std::string_view kind, const Map& map, Entry entry) {
  constexpr std::size_t kBlock = 100;
  std::string block;
  std::size_t inBlock = 0;
  auto flush = [&] {
    if (inBlock == 0) return;
    PPAppendInteger(out, static_cast<int64_t>(inBlock));
    out.append(" begin").append(kind).append("\n");
    out += block;
    out.append("end").append(kind).append("\n");
    block.clear();
    inBlock = 0;
  };
  for (const auto& [code, value] : map) {
    if (code > 0xFFFF || !entry(block, code, value)) continue;
    if (++inBlock == kBlock) flush();
  }
  flush();
}
