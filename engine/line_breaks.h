// The lines of a text, split where the engine splits a document's.
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/shared_text.h"

// What ends a line of the engine's text.
constexpr std::string_view kPPLineBreak = "\r\n";

// Where the first line break of `text` at or after `from` starts and how
// long it is, its lines ending as `ends` says; npos when there is none.
inline std::size_t PPFindLineBreak(std::string_view text, std::size_t from, PPLineEnds ends,
                                   std::size_t& length) {
  if (ends == PPLineEnds::kCrLf) {
    length = kPPLineBreak.size();
    return text.find(kPPLineBreak, from);
  }
  if (from >= text.size()) return std::string_view::npos;
  const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
  if (!lf) return std::string_view::npos;
  std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
  length = 1;
  // A return just before it belongs to the break, also one before `from`
  // (which need not be where a line begins).
  if (at > 0 && text[at - 1] == '\r') {
    --at;
    ++length;
  }
  return at;
}

// Calls each(line) for every line of `text` in order: n line breaks give
// n + 1 lines.
template <class Each>
void PPForEachLine(std::string_view text, Each each, PPLineEnds ends = PPLineEnds::kCrLf) {
  for (std::size_t start = 0, length = 0;;) {
    const std::size_t at = PPFindLineBreak(text, start, ends, length);
    if (at == std::string_view::npos) {
      each(text.substr(start));
      return;
    }
    each(text.substr(start, at - start));
    start = at + length;
  }
}

// The text in blocks of whole lines of about `perBlock` bytes, each without
// the line break that ends it, found by one search from each block's end on:
// n blocks hold the text's lines as its n - 1 breaks between them leave
// them, the last block empty when the text ends with one.
inline std::vector<std::string_view> PPLineBlocks(std::string_view text, std::size_t perBlock,
                                                  PPLineEnds ends = PPLineEnds::kCrLf) {
  std::vector<std::string_view> blocks;
  std::size_t start = 0, length = 0;
  for (;;) {
    const std::size_t at = text.size() - start > perBlock
                               ? PPFindLineBreak(text, start + perBlock, ends, length)
                               : std::string_view::npos;
    if (at == std::string_view::npos) break;
    blocks.push_back(text.substr(start, at - start));
    start = at + length;
  }
  blocks.push_back(text.substr(start));
  return blocks;
}
