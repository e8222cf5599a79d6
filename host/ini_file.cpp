/*
 * Reads and edits an options file held in memory as a list of lines. Lookups and changes work on
 * those lines directly, so comments, blank lines and unknown entries keep their place from load to
 * save. Section and key names are compared without regard to the case of ASCII letters. A change
 * reaches the disk only through save.
 */
#include "host/ini_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/atomic_file.h"

namespace {

constexpr std::size_t kValueCharacters = 259;  // a buffer of 260 with its terminator

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Only a to z are folded, whatever the locale; other bytes, such as those of accented letters,
// must match exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The name of a "[Section]" line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  // A line with no closing bracket is no section line and leaves the current section open. Text
  // after the bracket is ignored: "[ All ] x" names "All".
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
  line = trim(line);
  return !line.empty() && line.front() == ';';
}

// The first `count` UTF-8 characters of `s`.
std::string_view firstCharacters(std::string_view s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // a continuation byte
    // Cuts where the next character begins, so a character of several bytes is never split: one
    // character of "éa" is its first two bytes.
    if (seen++ == count) return s.substr(0, i);
  }
  return s;
}

}  // namespace

void HostIniFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened counts as empty, so each get then gives its fallback.
  setText(in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string());
}

void HostIniFile::setText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Drops the CR of a CRLF line end; text() later ends every line with LF alone.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

std::string HostIniFile::get(std::string_view section, std::string_view key,
                             std::string_view fallback) const {
  bool inSection = false;
  for (const std::string& line : lines_) {
    if (auto name = sectionName(line)) {
      // Set anew at each section line, so a section that appears twice is searched in both places
      // and the first matching key wins.
      inSection = sameName(*name, section);
      continue;
    }
    if (!inSection || isComment(line)) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos || !sameName(trim(std::string_view(line).substr(0, eq)), key))
      continue;
    // Splits at the first "=": "a=b=c" gives "b=c". A key with nothing after it gives an empty
    // value, not the fallback.
    return std::string(firstCharacters(trim(std::string_view(line).substr(eq + 1)), kValueCharacters));
  }
  return std::string(fallback);
}

void HostIniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  // Cut at the first line break, or the rest of the value would be read back as lines of its own.
  value = value.substr(0, value.find_first_of("\r\n"));
  const std::string entry = std::string(key) + "=" + std::string(value);
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;  // after the section's last entry
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    if (auto name = sectionName(line)) {
      // Only the first section of that name is looked at; an entry added there is also the first
      // that get meets.
      if (inSection) break;
      inSection = sameName(*name, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // Blank lines don't move the mark: with "[All]", "a=1", "", "[B]" it stays at 2, and a new
    // entry goes in before the blank line.
    if (!trim(line).empty()) sectionEnd = i + 1;
    const auto eq = line.find('=');
    if (!isComment(line) && eq != std::string::npos &&
        sameName(trim(std::string_view(line).substr(0, eq)), key)) {
      lines_[i] = entry;
      return;
    }
  }
  if (sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    return;
  }
  // Sets a new section off with a blank line, unless the list is empty or already ends in one.
  if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(entry);
}

std::string HostIniFile::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + "\n";
  return out;
}

PPStatus HostIniFile::save(const std::string& path) const { return PPWriteFileAtomically(path, text()); }
