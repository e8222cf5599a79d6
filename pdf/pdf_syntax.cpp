/*
 * Turns numbers, names, text and dates into PDF tokens, each appended to the caller's string so
 * that an object can be built in one buffer. No separator is added around a token; callers place
 * the spaces. Text strings choose between the literal and the UTF-16 hex form, and UTF-16 units
 * and CMap codes share one four-digit helper. No state is kept between calls.
 */
#include "pdf/pdf_syntax.h"

#include <cmath>
#include <cstdio>

#include "text/utf8_decode.h"

namespace {

// Indexed by the number of decimals, which must therefore lie between 0 and 6.
constexpr int64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
const char kHex[] = "0123456789ABCDEF";

// Only the low 16 bits are written, so a larger code point must be split first.
void appendHex4(std::string& out, unsigned unit) {
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// '#' is not regular because it opens an escape: the name "A B#" becomes /A#20B#23.
bool isRegular(unsigned char c) {
  if (c <= 32 || c >= 127) return false;
  switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']':
    case '{': case '}': case '/': case '%': case '#':
      return false;
    default:
      return true;
  }
}

}  // namespace

void PPAppendInteger(std::string& out, int64_t value) {
  // Written from the last digit back, then appended at once.
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end;
  const bool negative = value < 0;
  // Negated as unsigned, since the lowest int64_t has no positive counterpart.
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
}

double PPRoundTo(double value, int decimals) {
  const double scale = static_cast<double>(kScale[decimals]);
  return std::round(value * scale) / scale;
}

void PPAppendNumber(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  // Beyond the range a reader takes as a real; clamped rather than garbled.
  if (value > 1e9) value = 1e9;
  if (value < -1e9) value = -1e9;
  const int64_t scale = kScale[decimals];
  // Rounded half away from zero as llround does, without the library call:
  // the scaled value is within 2^52, where the fraction is exact.
  const double exact = value * static_cast<double>(scale);
  const auto whole = static_cast<int64_t>(exact);  // towards zero
  const double rest = exact - static_cast<double>(whole);
  // With 0 decimals, -2.5 gives whole -2 and rest -0.5, hence -3.
  int64_t scaled = whole + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0);
  // Tested before the sign is written: -0.0004 at three places rounds to zero and must not leave a
  // minus behind.
  if (scaled == 0) {
    out += '0';
    return;
  }
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  PPAppendInteger(out, scaled / scale);
  int64_t fraction = scaled % scale;
  if (fraction == 0) return;
  int places = decimals;
  // 12.05 at three places is 12050: the fraction 50 is cut to 5 with two places left, and the
  // zeros filled in below make it .05, not .5.
  while (fraction % 10 == 0) {
    fraction /= 10;
    --places;
  }
  out += '.';
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(places), '0');
  for (int i = places - 1; i >= 0; --i) {
    out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
}

void PPAppendName(std::string& out, std::string_view name) {
  out += '/';
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (isRegular(c)) {
      out += ch;
    } else {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

void PPAppendLiteralString(std::string& out, std::string_view bytes) {
  out += '(';
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      // A bare carriage return in a literal string would be read back as a line feed.
      out += "\\r";
    } else {
      out += c;
    }
  }
  out += ')';
}

void PPAppendUtf16Hex(std::string& out, std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const PPDecodedChar d = PPDecodeUtf8(utf8, at);
    at += d.length;
    const auto code = static_cast<unsigned>(d.code);
    if (code >= 0x10000) {
      // A surrogate pair: U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten DE00.
      const unsigned v = code - 0x10000;
      appendHex4(out, 0xD800 + (v >> 10));
      appendHex4(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendHex4(out, code);
    }
  }
}

void PPAppendHexCode(std::string& out, uint32_t code) {
  out += '<';
  appendHex4(out, code & 0xFFFF);
  out += '>';
}

std::string_view PPGlyphCodeSpace(bool shortCodes) {
  // The first byte alone tells the length: 00 to 7F stands by itself, 80 to BF starts a pair.
  return shortCodes ? "2 begincodespacerange\n<00> <7F>\n<8000> <BFFF>\nendcodespacerange\n"
                    : "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
}

void PPAppendGlyphCode(std::string& out, uint32_t glyph, bool shortCodes) {
  if (!shortCodes) {
    PPAppendHexCode(out, glyph);
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '<';
  // Glyph 0x41 is written as 41, 0x123 as 8123, and 0x4000, out of range, as 00.
  if (glyph < 0x80 || glyph >= kPPShortCodeGlyphs) {
    const uint32_t code = glyph < 0x80 ? glyph : 0;
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
  } else {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[((0x8000 | glyph) >> shift) & 0xF];
  }
  out += '>';
}

void PPAppendTextString(std::string& out, std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) {
    // Bytes above 127 fail here whether char is signed (negative) or unsigned (over 126).
    if (c < 32 || c > 126) ascii = false;
  }
  if (ascii) {
    PPAppendLiteralString(out, utf8);
    return;
  }
  out += "<FEFF";
  PPAppendUtf16Hex(out, utf8);
  out += '>';
}

void PPAppendDate(std::string& out, std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02dZ)", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  out += text;
}
