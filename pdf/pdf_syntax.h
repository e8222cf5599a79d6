// The PDF syntax of numbers, names, strings and dates, appended to a buffer.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The number rounded to `decimals` places (at most 6), without trailing
// zeros or a trailing point; never in exponent form, never "-0".
void PPAppendNumber(std::string& out, double value, int decimals = 3);
void PPAppendInteger(std::string& out, int64_t value);
// The value rounded as PPAppendNumber writes it.
double PPRoundTo(double value, int decimals);

// "/Name", with bytes outside the regular characters written as #xx.
void PPAppendName(std::string& out, std::string_view name);
// A literal string "(...)" of the bytes, escaped.
void PPAppendLiteralString(std::string& out, std::string_view bytes);
// A text string: a literal string when the text is printable ASCII, else
// UTF-16BE with a byte order mark, as a hex string.
void PPAppendTextString(std::string& out, std::string_view utf8);
// The UTF-8 text as UTF-16BE code units in hex, four digits each.
void PPAppendUtf16Hex(std::string& out, std::string_view utf8);
// "<XXXX>": a 2-byte code of a CMap in hex.
void PPAppendHexCode(std::string& out, uint32_t code);

// Short codes: a glyph below 0x80 is the byte of its id, one below
// kPPShortCodeGlyphs the two bytes of 0x8000 plus its id; what a face of
// more glyphs gives no code (it is written as the missing glyph). A page's
// text of Latin faces takes half the bytes of 2-byte ids.
inline constexpr uint32_t kPPShortCodeGlyphs = 0x4000;
// The CMap code space of short codes or of 2-byte ids, from
// "N begincodespacerange" to "endcodespacerange".
std::string_view PPGlyphCodeSpace(bool shortCodes);
// "<XX>" or "<8XXX>" for a short code, "<XXXX>" for a 2-byte id.
void PPAppendGlyphCode(std::string& out, uint32_t glyph, bool shortCodes);
// "(D:YYYYMMDDHHmmSSZ)" of the time in UTC.
void PPAppendDate(std::string& out, std::time_t when);
