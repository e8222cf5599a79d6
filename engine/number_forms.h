// The number forms shared by captions, titles, fields and the options file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Nearest integer, halves to the even neighbour; NaN gives 0 and values
// beyond the 32-bit range give its nearest end.
int32_t PPRound(double value);

// Decimal digits with a blank before a number that is not negative, a minus
// sign otherwise: 12 gives " 12", -3 gives "-3".
std::string PPNumberText(int64_t value);
inline std::string PPNumberText(int32_t value) { return PPNumberText(int64_t{value}); }
// A single-precision real in the same form with at most 7 significant digits:
// 1.5f gives " 1.5", 1e10f gives " 1E+10".
std::string PPNumberText(float value);

// The number with which `text` begins (leading blanks skipped; sign,
// digits, decimal point and exponent), 0 when it begins with none.
double PPNumberFromText(std::string_view text);
// The same rounded to an integer, halves to even: "2.5" gives 2, "3.5" 4.
int32_t PPIntFromText(std::string_view text);

// Masks: "0000" at least four digits; "0.00" and "0.0" a fixed number of
// decimals with at least one digit before the point.
std::string PPFormatMask0000(int64_t value);
std::string PPFormatFixed(double value, int decimals);

// Removes CR LF pairs from the start while it begins with one, then from the end.
std::string_view PPTrimLineEnds(std::string_view text);
