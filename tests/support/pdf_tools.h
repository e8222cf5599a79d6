// Reading PDF files in tests with poppler's tools.
#pragma once

#include <cstdio>
#include <string>

inline std::string runCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// A field of pdfinfo's report ("Pages", "Page size", "Title"), or empty.
inline std::string pdfInfo(const std::string& pdf, const std::string& field) {
  std::string info = runCommand("pdfinfo '" + pdf + "' 2>/dev/null");
  auto at = info.find("\n" + field + ":");
  if (info.compare(0, field.size() + 1, field + ":") == 0) at = 0;
  else if (at != std::string::npos) ++at;
  if (at == std::string::npos) return {};
  auto end = info.find('\n', at);
  std::string value = info.substr(at + field.size() + 1, end - at - field.size() - 1);
  auto first = value.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : value.substr(first);
}

// The text of page `page` (1-based), or of every page when 0.
inline std::string pdfText(const std::string& pdf, int page = 0) {
  std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return runCommand("pdftotext -layout" + range + " '" + pdf + "' - 2>/dev/null");
}
