/*
 * Quotes a file name for display: a name with no control character comes back unchanged, any other
 * is rebuilt byte by byte inside $'...'.
 */
#include "cli/shown_name.h"

#include <algorithm>

namespace {

bool isControl(char c) {
  // Where char is signed, UTF-8 bytes would be negative and pass as below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The escape of a byte within $'...'.
std::string escaped(char c) {
  switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case '\x1B': return "\\E";
    case '\\': return "\\\\";
    case '\'': return "\\'";
    default: break;
  }
  if (!isControl(c)) return std::string(1, c);
  const auto byte = static_cast<unsigned char>(c);
  // Always three octal digits, so a digit following in the name stays separate: 0x01 gives \001.
  return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
          static_cast<char>('0' + (byte & 7))};
}

}  // namespace

std::string PPShownName(std::string_view name) {
  if (std::none_of(name.begin(), name.end(), isControl)) return std::string(name);
  std::string shown = "$'";
  for (char c : name) shown += escaped(c);
  return shown + "'";
}
