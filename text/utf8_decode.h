// UTF-8 decoding for layout: every byte that is not part of a well-formed
// sequence is a character of its own, U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr char32_t kPPReplacementChar = 0xFFFD;

// The character at text[at] and the number of bytes it takes (at least 1).
struct PPDecodedChar {
  char32_t code;
  std::size_t length;
};
PPDecodedChar PPDecodeUtf8(std::string_view text, std::size_t at);
