// The lines of a text, split at CR LF as the engine splits a document.
#pragma once

#include <string_view>
#include <vector>

// What ends a line of the engine's text.
constexpr std::string_view kPPLineBreak = "\r\n";

// Calls each(line) for every line of `text` in order: n CR LF pairs give
// n + 1 lines.
template <class Each>
void PPForEachLine(std::string_view text, Each each) {
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find(kPPLineBreak, start);
    if (at == std::string_view::npos) {
      each(text.substr(start));
      return;
    }
    each(text.substr(start, at - start));
    start = at + kPPLineBreak.size();
  }
}

// The text in blocks of whole lines of about `perBlock` bytes, each without
// the CR LF that ends it, found by one search from each block's end on: n
// blocks hold the text's lines as its n - 1 CR LF pairs between them leave
// them, the last block empty when the text ends with one.
inline std::vector<std::string_view> PPLineBlocks(std::string_view text, std::size_t perBlock) {
  std::vector<std::string_view> blocks;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.size() - start > perBlock
                               ? text.find(kPPLineBreak, start + perBlock)
                               : std::string_view::npos;
    if (at == std::string_view::npos) break;
    blocks.push_back(text.substr(start, at - start));
    start = at + kPPLineBreak.size();
  }
  blocks.push_back(text.substr(start));
  return blocks;
}
