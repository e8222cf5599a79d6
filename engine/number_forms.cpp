/*
 * Turns numbers into text, reads them back from text, and strips line ends. The calls that write
 * or read a decimal point run inside PPWithCNumbers, because the code around them takes '.' as the
 * point. Integers are read as a double first and then rounded, so text without a number and values
 * out of range end in the fallbacks of those two steps. No state is kept between calls.
 */
#include "engine/number_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/c_numbers.h"

int32_t PPRound(double value) {
  if (std::isnan(value)) return 0;
  // Both ends are handled before the cast, since converting a double outside the int32_t range is
  // undefined.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  // The default floating-point environment rounds to nearest, ties to even.
  return static_cast<int32_t>(std::nearbyint(value));
}

std::string PPNumberText(int64_t value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::string PPNumberText(float value) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
  char buf[40];
  PPWithCNumbers([&] { return std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value)); });
  std::string text = buf;
  // Drop trailing zeros of the fraction ("%G" keeps none, but be sure for the
  // mantissa of an exponent form) and write the exponent without padding.
  std::string mantissa = text, exponent;
  // 1e-5f is printed as "1E-05": the mantissa is "1", the sign '-', and the digits "05" shrink to
  // "5", giving " 1E-5".
  if (auto e = text.find('E'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    exponent = std::string("E") + sign + digits;
  }
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  // Negative zero prints as "-0"; without its sign it gets the leading blank like any zero.
  if (mantissa == "-0") mantissa = "0";
  text = mantissa + exponent;
  return text[0] == '-' ? text : " " + text;
}

double PPNumberFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t start = i;
  auto digitAt = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (digitAt(i)) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digitAt(i)) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0.0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // An exponent counts only with a digit in it, so "2e+" reads as 2.
    if (digitAt(k)) {
      while (digitAt(k)) ++k;
      end = k;
    }
  }
  // The copy supplies the terminating null strtod needs and holds only the scanned characters, so
  // forms such as "0x10" read as 0.
  std::string number(text.substr(start, end - start));
  return PPWithCNumbers([&] { return std::strtod(number.c_str(), nullptr); });
}

int32_t PPIntFromText(std::string_view text) { return PPRound(PPNumberFromText(text)); }

std::string PPFormatMask0000(int64_t value) {
  char buf[32];
  // Negating as unsigned keeps the smallest int64_t from overflowing; -7 gives "-0007".
  unsigned long long magnitude =
      value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::snprintf(buf, sizeof buf, "%s%04llu", value < 0 ? "-" : "", magnitude);
  return buf;
}

std::string PPFormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  char buf[400];
  PPWithCNumbers([&] { return std::snprintf(buf, sizeof buf, "%.*f", decimals, value); });
  std::string text = buf;
  // A small negative can round to zero: -0.004 with two decimals prints "-0.00" and becomes
  // "0.00".
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string_view PPTrimLineEnds(std::string_view text) {
  while (text.size() >= 2 && text[0] == '\r' && text[1] == '\n') text.remove_prefix(2);
  // Only whole pairs go; a lone CR or LF stays. The result still points into the caller's text.
  while (text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n')
    text.remove_suffix(2);
  return text;
}
