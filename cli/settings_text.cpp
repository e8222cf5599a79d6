#include "cli/settings_text.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned char* bytesOf(PPSettings& s) { return reinterpret_cast<unsigned char*>(&s); }
const unsigned char* bytesOf(const PPSettings& s) {
  return reinterpret_cast<const unsigned char*>(&s);
}

std::string escaped(std::string_view text) {
  std::string out;
  for (char ch : text) {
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

std::string shortestReal(float v) {
  char buf[64];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v || std::isnan(v)) break;
  }
  return buf;
}

bool parseInt(std::string_view text, int32_t& out) {
  std::string t(text);
  if (t.empty()) return false;
  const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
  errno = 0;
  char* end = nullptr;
  if (hex) {
    unsigned long long v = std::strtoull(t.c_str() + 2, &end, 16);
    if (errno || *end || end == t.c_str() + 2 || v > 0xFFFFFFFFull) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno || *end || end == t.c_str() || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool parseReal(std::string_view text, float& out) {
  std::string t(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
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
      return shortestReal(v);
    }
    case PPFieldKind::Text:
      return escaped(PPReadText(reinterpret_cast<const char*>(at), f.size));
  }
  return {};
}

std::string PPSettingsText(const PPSettings& s) {
  std::string out;
  for (const PPFieldInfo& f : PPSettingsFields()) out += f.name + "=" + PPFieldValueText(s, f) + "\n";
  return out;
}

PPSetResult PPApplySetting(PPSettings& s, std::string_view assignment) {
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
      PPStoreText(reinterpret_cast<char*>(at), f->size, value);
      return PPSetResult::Set;
  }
  return PPSetResult::BadValue;
}
