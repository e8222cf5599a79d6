// Initialisation files: "[Section]" headings and "Key=Value" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/status.h"

class HostIniFile {
 public:
  // Reads the file; a missing or unreadable one reads as empty.
  void load(const std::string& path);
  void setText(std::string_view text);

  // The value of `key` in `section`, names compared without regard to the
  // case of A to Z, blanks around the value removed and at most 259
  // characters kept; `fallback` when there is no such key.
  std::string get(std::string_view section, std::string_view key,
                  std::string_view fallback) const;
  // Replaces the key's value, or adds the key at the end of its section (and
  // the section at the end of the file). Line breaks in `value` end it.
  void set(std::string_view section, std::string_view key, std::string_view value);

  std::string text() const;
  // Writes the whole file through a temporary file; false when it failed.
  PPStatus save(const std::string& path) const;

 private:
  std::vector<std::string> lines_;
};
