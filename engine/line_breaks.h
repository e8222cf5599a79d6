// The lines of a text, split at CR LF as the engine splits a document.
#pragma once

#include <string_view>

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
