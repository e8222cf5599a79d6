/*
 * Decodes one character: the lead byte sets the length and the second byte's range, and each
 * further byte adds six bits. Malformed or cut-off input gives U+FFFD with length 1, so a caller
 * resumes at the next byte. `at` must lie inside the text.
 */
#include "text/utf8_decode.h"

PPDecodedChar PPDecodeUtf8(std::string_view text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) return {b, 1};
  std::size_t len;
  char32_t code;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    code = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    code = b & 0x0Fu;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    code = b & 0x07u;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {kPPReplacementChar, 1};
  }
  if (at + len > text.size()) return {kPPReplacementChar, 1};
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return {kPPReplacementChar, 1};
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    code = (code << 6) | (c & 0x3Fu);
  }
  return {code, len};
}
