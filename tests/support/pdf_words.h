// The words of a PDF page where poppler's text reader places them, in
// points from the page's top left.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/pdf_tools.h"

struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// A run of words at one height: a printed line.
struct PdfLine {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::vector<PdfWord> words;
};

namespace pdf_words_detail {

inline double attribute(const std::string& tag, const std::string& name) {
  const auto at = tag.find(" " + name + "=\"");
  return at == std::string::npos ? NAN : std::strtod(tag.c_str() + at + name.size() + 3, nullptr);
}

inline std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, std::char_traits<char>::length(from), to);
  return text;
}

}  // namespace pdf_words_detail

// The words of page `page` (1-based) in reading order, from `pdftotext -bbox`.
inline std::vector<PdfWord> pdfWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string html =
      runCommand("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' - 2>/dev/null");
  std::vector<PdfWord> words;
  for (auto at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const auto close = html.find('>', at), end = html.find("</word>", at);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = html.substr(at, close - at);
    using pdf_words_detail::attribute;
    words.push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                     attribute(tag, "yMax"),
                     pdf_words_detail::unescaped(html.substr(close + 1, end - close - 1))});
  }
  return words;
}

// The words whose tops lie from `top` to `bottom` points, grouped into lines
// by their tops, top to bottom.
inline std::vector<PdfLine> pdfLines(const std::vector<PdfWord>& words, double top, double bottom) {
  std::vector<PdfLine> lines;
  for (const PdfWord& w : words) {
    if (w.yMin < top || w.yMin > bottom) continue;
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const PdfLine& l) { return std::abs(l.yMin - w.yMin) < 0.01; });
    if (line == lines.end()) {
      lines.push_back({w.xMin, w.yMin, w.xMax, w.yMax, {}});
      line = lines.end() - 1;
    }
    line->xMin = std::min(line->xMin, w.xMin);
    line->xMax = std::max(line->xMax, w.xMax);
    line->yMax = std::max(line->yMax, w.yMax);
    line->words.push_back(w);
  }
  std::sort(lines.begin(), lines.end(),
            [](const PdfLine& a, const PdfLine& b) { return a.yMin < b.yMin; });
  return lines;
}
