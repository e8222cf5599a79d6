#include "cli/settings_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// The C locale: the record's numbers are read and written the same in every
// locale the program runs in.
locale_t cLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

unsigned char* bytesOf(PPSettings& s) { return reinterpret_cast<unsigned char*>(&s); }
const unsigned char* bytesOf(const PPSettings& s) {
  return reinterpret_cast<const unsigned char*>(&s);
}

}  // namespace

std::string PPEscapeSettingText(std::string_view text) {
  std::string out;
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8, are not negative and taken for control
    // bytes below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

namespace {

// "d.ddde±x" as plain digits: "1.5e-07" gives "0.00000015", "1e+01" "10".
std::string withoutExponent(const std::string& scientific) {
  const std::size_t e = scientific.find_first_of("eE");
  if (e == std::string::npos) return scientific;
  std::string mantissa = scientific.substr(0, e);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string sign;
  if (!mantissa.empty() && mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  const std::size_t point = mantissa.find('.');
  std::string digits = mantissa;
  int before = static_cast<int>(mantissa.size());  // digits before the point
  if (point != std::string::npos) {
    digits.erase(point, 1);
    before = static_cast<int>(point);
  }
  // The exponent moves the point: "4.55e+01" has digits 455 and 1 + 1 = 2 of them before the
  // point, giving "45.5"; "1.5e-07" has 1 - 7 = -6, so six zeros go between "0." and 15.
  before += exponent;
  std::string out;
  if (before <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
  } else if (before >= static_cast<int>(digits.size())) {
    out = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(before)) + "." +
          digits.substr(static_cast<std::size_t>(before));
  }
  return sign + out;
}

// The bit pattern that is written simply as nan; the sign bit is kept apart from it.
constexpr uint32_t kQuietNan = 0x7FC00000u;

// The shortest plain decimal that reads back as `v`; infinities as inf and
// -inf; the usual NaN as nan, any other as nan(0xMMMMMM) with its mantissa.
std::string plainReal(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  const std::string sign = bits >> 31 ? "-" : "";
  if (std::isnan(v)) {
    const uint32_t mantissa = bits & 0x7FFFFFu;
    if ((bits & 0x7FFFFFFFu) == kQuietNan) return sign + "nan";
    char buf[32];
    std::snprintf(buf, sizeof buf, "nan(0x%06X)", mantissa);
    return sign + buf;
  }
  if (std::isinf(v)) return sign + "inf";
  // The fewest digits that read back as `v`, written and read as in the C
  // locale whatever the program's.
  std::string shortest;
  for (int precision = 1; precision <= 9; ++precision) {
    char buf[64];
    const double wide = v;
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, wide, std::chars_format::scientific, precision - 1);
    shortest.assign(buf, written.ptr);
    float back = 0;
    std::from_chars(buf, written.ptr, back);
    if (back == v) break;
  }
  std::string plain = withoutExponent(shortest);
  // Trailing zeros of a fraction, and a point left alone, go.
  if (plain.find('.') != std::string::npos) {
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
  }
  return plain;
}

// The text of an escaped value: \\, \r, \n, \t and \xHH read back as
// what they stand for; a backslash before anything else stays as it is.
std::string unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is copied.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    if (next == '\\') out += '\\';
    else if (next == 'r') out += '\r';
    else if (next == 'n') out += '\n';
    else if (next == 't') out += '\t';
    else if (next == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0) {
      // "\x41" gives 4 * 16 + 1 = 65, the letter A. The index then moves over the two digits here,
      // and over the backslash and the x below and in the loop.
      out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      i += 2;
    } else {
      out += '\\';
      // Only the backslash is used up, so the next character takes its own turn in the loop.
      continue;
    }
    ++i;
  }
  return out;
}

bool parseInt(std::string_view text, int32_t& out) {
  std::string t(text);
  if (t.empty()) return false;
  const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
  errno = 0;
  char* end = nullptr;
  if (hex) {
    unsigned long long v = strtoull_l(t.c_str() + 2, &end, 16, cLocale());
    if (errno || *end || end == t.c_str() + 2 || v > 0xFFFFFFFFull) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  long long v = strtoll_l(t.c_str(), &end, 10, cLocale());
  if (errno || *end || end == t.c_str() || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// A NaN as plainReal writes one.
bool parseNan(const std::string& t, float& out) {
  const bool negative = !t.empty() && t[0] == '-';
  const std::string rest = t.substr(negative ? 1 : 0);
  uint32_t bits = kQuietNan;
  if (rest != "nan") {
    if (rest.size() != 13 || rest.compare(0, 6, "nan(0x") != 0 || rest.back() != ')') return false;
    char* end = nullptr;
    const std::string digits = rest.substr(6, 6);
    const unsigned long mantissa = strtoul_l(digits.c_str(), &end, 16, cLocale());
    if (*end || mantissa == 0 || mantissa > 0x7FFFFFul) return false;
    bits = 0x7F800000u | static_cast<uint32_t>(mantissa);
  }
  if (negative) bits |= 0x80000000u;
  std::memcpy(&out, &bits, 4);
  return true;
}

bool parseReal(std::string_view text, float& out) {
  std::string t(text);
  if (t.empty()) return false;
  if (t.find("nan") != std::string::npos) return parseNan(t, out);
  char* end = nullptr;
  errno = 0;
  double v = strtod_l(t.c_str(), &end, cLocale());
  if (*end || end == t.c_str()) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

std::string PPFieldValueText(const PPSettings& s, const PPFieldInfo& f) {
  const unsigned char* at = bytesOf(s) + f.offset;
  switch (f.kind) {
    case PPFieldKind::Int: {
      int32_t v;
      std::memcpy(&v, at, 4);
      return std::to_string(v);
    }
    case PPFieldKind::Colour: {
      uint32_t v;
      std::memcpy(&v, at, 4);
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%06X", v);
      return buf;
    }
    case PPFieldKind::Real: {
      float v;
      std::memcpy(&v, at, 4);
      return plainReal(v);
    }
    case PPFieldKind::Text:
      return PPEscapeSettingText(PPReadText(reinterpret_cast<const char*>(at), f.size));
  }
  return {};
}

std::string PPSettingsText(const PPSettings& s) {
  std::string out;
  for (const PPFieldInfo& f : PPSettingsFields())
    out += f.name + "=" + PPFieldValueText(s, f) + "\n";
  return out;
}

std::string PPSetRefusal(PPSetResult result, std::string_view assignment) {
  const std::string text(assignment);
  const std::string name = text.substr(0, text.find('='));
  if (result == PPSetResult::UnknownField) return "unknown field: " + name;
  if (result == PPSetResult::BadValue)
    return "bad value for " + name + ": " + text.substr(name.size() + 1);
  return "--set needs NAME=VALUE, not '" + text + "'";
}

PPSetResult PPApplySetting(PPSettings& s, std::string_view assignment) {
  // The first = splits, so a text value may itself contain more of them.
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) return PPSetResult::Malformed;
  const PPFieldInfo* f = PPFindSettingsField(assignment.substr(0, eq));
  if (!f) return PPSetResult::UnknownField;
  const std::string_view value = assignment.substr(eq + 1);
  unsigned char* at = bytesOf(s) + f->offset;
  switch (f->kind) {
    case PPFieldKind::Int:
    case PPFieldKind::Colour: {
      int32_t v;
      if (!parseInt(value, v)) return PPSetResult::BadValue;
      std::memcpy(at, &v, 4);
      return PPSetResult::Set;
    }
    case PPFieldKind::Real: {
      float v;
      if (!parseReal(value, v)) return PPSetResult::BadValue;
      std::memcpy(at, &v, 4);
      return PPSetResult::Set;
    }
    case PPFieldKind::Text:
      PPStoreText(reinterpret_cast<char*>(at), f->size, unescaped(value));
      return PPSetResult::Set;
  }
  return PPSetResult::BadValue;
}
