#include "text/line_layout.h"

#include "text/visual_order.h"

namespace {

// A shaped piece or a gap of blanks and tabs, at its place in logical order.
struct Part {
  PPShapedPiece piece;  // no glyphs for a gap
  std::size_t begin = 0, end = 0;
  int64_t advance = 0;
  bool gap = false;
};

std::vector<Part> partsOf(const PPTextFont& font, std::string_view line) {
  std::vector<Part> parts;
  const int64_t blank = font.blankAdvance(), tab = 8 * blank;
  int64_t x = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      Part gap;
      gap.gap = true;
      gap.begin = at;
      const int64_t start = x;
      for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at) {
        if (line[at] == ' ')
          x += blank;
        else if (tab > 0)
          x = (x / tab + 1) * tab;
      }
      gap.end = at;
      gap.advance = x - start;
      parts.push_back(std::move(gap));
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const PPShapedWord& word = font.shape(line.substr(at, end - at));
    for (const PPShapedPiece& piece : word.pieces) {
      Part p;
      p.piece = piece;
      p.begin = at + piece.begin;
      p.end = at + piece.end;
      p.advance = piece.advance;
      for (uint32_t& c : p.piece.clusters) c += static_cast<uint32_t>(at);
      x += piece.advance;
      parts.push_back(std::move(p));
    }
    at = end;
  }
  return parts;
}

}  // namespace

PPLineLayout PPLayOutLine(const PPTextFont& font, std::string_view line) {
  std::vector<Part> parts = partsOf(font, line);
  std::vector<std::size_t> order;
  if (PPNeedsVisualOrder(line)) {
    std::vector<PPLinePart> spans;
    spans.reserve(parts.size());
    for (const Part& p : parts) spans.emplace_back(p.begin, p.end);
    order = PPVisualOrder(line, spans);
  } else {
    order.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) order[i] = i;
  }

  PPLineLayout layout;
  constexpr double k = 1.0 / kPPTicksPerPoint;
  int64_t pen = 0;
  for (std::size_t index : order) {
    Part& p = parts[index];
    if (!p.gap) {
      PPGlyphRun& run = layout.runs.emplace_back();
      run.face = p.piece.face;
      run.points = font.points();
      run.rightToLeft = p.piece.rightToLeft;
      run.begin = p.begin;
      run.end = p.end;
      run.glyphs = std::move(p.piece.glyphs);
      run.clusters = std::move(p.piece.clusters);
      run.x.reserve(run.glyphs.size());
      run.y.reserve(run.glyphs.size());
      for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
        run.x.push_back(static_cast<double>(pen + p.piece.x[g]) * k);
        run.y.push_back(static_cast<double>(p.piece.y[g]) * k);
      }
    }
    pen += p.advance;
  }
  layout.advance = static_cast<double>(pen) * k;
  return layout;
}
