/*
 * Lays a line out in two passes. The first goes through the bytes in logical order, recording gaps
 * as bare advances and words as shaped pieces whose glyphs are copied into the layout's arrays.
 * The second goes through those parts in visual order, moving a pen that gives each run its place.
 * Horizontal sums stay whole ticks until they are stored as points, so no rounding error builds up
 * along the line.
 */
#include "text/line_layout.h"

#include "text/visual_order.h"

// The four spans need equal lengths, since one first and count serve all the arrays. They must not
// view this layout's own arrays, which may move as they grow. The returned reference holds only
// until runs grows again.
PPGlyphRun& PPLineLayout::addRun(const PPGlyphRun& run, PPSpan<const uint32_t> runGlyphs,
                                 PPSpan<const double> runX, PPSpan<const double> runY,
                                 PPSpan<const uint32_t> runClusters) {
  PPGlyphRun& added = runs.emplace_back(run);
  added.first = glyphs.size();
  added.count = runGlyphs.size();
  glyphs.insert(glyphs.end(), runGlyphs.begin(), runGlyphs.end());
  x.insert(x.end(), runX.begin(), runX.end());
  y.insert(y.end(), runY.begin(), runY.end());
  clusters.insert(clusters.end(), runClusters.begin(), runClusters.end());
  return added;
}

// The private work vectors are left alone here; PPLayOutLine resets them itself.
void PPLineLayout::clear() {
  runs.clear();
  advance = 0;
  glyphs.clear();
  x.clear();
  y.clear();
  clusters.clear();
}

void PPLayOutLine(const PPTextFont& font, std::string_view line, PPLineLayout& into) {
  constexpr double k = 1.0 / kPPTicksPerPoint;
  into.clear();
  std::vector<PPLineLayout::Part>& parts = into.parts_;
  std::vector<int64_t>& ticks = into.ticks_;
  parts.clear();
  ticks.clear();

  font.prefetchWords(line);
  // The parts in logical order, their glyphs' all but x final.
  const int64_t blank = font.blankAdvance(), tab = 8 * blank;
  int64_t x = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      PPLineLayout::Part& gap = parts.emplace_back();
      gap.gap = true;
      gap.begin = at;
      const int64_t start = x;
      // Tab stops count from the line's start in logical order. With a blank of 4 ticks a stop
      // comes every 32: a tab at 20 goes to 32, and one at 32 goes on to 64. A blank of zero width
      // would make the division fail, so tabs then add nothing.
      for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at) {
        if (line[at] == ' ')
          x += blank;
        else if (tab > 0)
          x = (x / tab + 1) * tab;
      }
      gap.end = at;
      gap.advance = x - start;
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // This view holds only until the next shape() call, so its pieces and glyphs are copied out
    // before the next word.
    const PPShapedWord word = font.shape(line.substr(at, end - at));
    for (const PPShapedPiece& piece : word.pieces) {
      PPLineLayout::Part& p = parts.emplace_back();
      p.face = piece.face;
      p.rightToLeft = piece.rightToLeft;
      p.begin = at + piece.begin;
      p.end = at + piece.end;
      p.advance = piece.advance;
      p.first = into.glyphs.size();
      p.count = piece.count;
      const PPShapedGlyph* glyph = word.glyphsOf(piece);
      for (uint32_t g = 0; g < piece.count; ++g) {
        into.glyphs.push_back(glyph[g].id);
        // The piece's place on the line is unknown until the order is settled, so x waits here
        // relative to the piece's start.
        ticks.push_back(glyph[g].x);
        into.y.push_back(static_cast<double>(glyph[g].y) * k);
        // Clusters change from word offsets to line offsets: 2 in a word starting at byte 6
        // becomes 8.
        into.clusters.push_back(glyph[g].cluster + static_cast<uint32_t>(at));
      }
      x += piece.advance;
    }
    at = end;
  }

  std::vector<std::size_t>& order = into.order_;
  if (PPNeedsVisualOrder(line)) {
    std::vector<PPLinePart> spans;
    spans.reserve(parts.size());
    for (const PPLineLayout::Part& p : parts) spans.emplace_back(p.begin, p.end);
    order = PPVisualOrder(line, spans);
  } else {
    order.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) order[i] = i;
  }

  // The runs in visual order, each glyph placed from the pen there.
  into.x.resize(into.glyphs.size());
  int64_t pen = 0;
  for (std::size_t index : order) {
    const PPLineLayout::Part& p = parts[index];
    // A gap makes no run but still moves the pen below.
    if (!p.gap) {
      PPGlyphRun& run = into.runs.emplace_back();
      run.face = p.face;
      run.points = font.points();
      run.rightToLeft = p.rightToLeft;
      run.begin = p.begin;
      run.end = p.end;
      run.first = p.first;
      run.count = p.count;
      // Glyphs stay stored in logical order; only their positions follow the visual order. A pen
      // at 655360 and a glyph at 32768 give 10.5 points.
      for (std::size_t g = p.first; g < p.first + p.count; ++g)
        into.x[g] = static_cast<double>(pen + ticks[g]) * k;
    }
    pen += p.advance;
  }
  into.advance = static_cast<double>(pen) * k;
}

PPLineLayout PPLayOutLine(const PPTextFont& font, std::string_view line) {
  PPLineLayout layout;
  PPLayOutLine(font, line, layout);
  return layout;
}
