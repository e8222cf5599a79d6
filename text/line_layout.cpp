/*
 * Lays out a line as runs of placed glyphs. The font's shortcut for plain lines is tried where
 * nothing forces right to left; otherwise start() empties the layout and the line is walked in
 * byte order, addWord() and addGap() appending parts whose glyphs have no final x yet. Then order_
 * is set, by embedding level where the line may reorder, and placeRuns() follows it to set each x.
 * In this walk glyphs, y, clusters and ticks_ grow together and share indices.
 */
#include "text/line_layout.h"

#include "text/visual_order.h"
#include "text/word_shaping.h"

PPGlyphRun& PPLineLayout::addRun(const PPGlyphRun& run, PPSpan<const uint32_t> runGlyphs,
                                 PPSpan<const double> runX, PPSpan<const double> runY,
                                 PPSpan<const uint32_t> runClusters) {
  // The caller's first and count are replaced because they must index this layout's arrays. The
  // spans need equal lengths to keep those arrays parallel, and the returned reference holds until
  // `runs` next grows.
  PPGlyphRun& added = runs.emplace_back(run);
  added.first = glyphs.size();
  added.count = runGlyphs.size();
  glyphs.insert(glyphs.end(), runGlyphs.begin(), runGlyphs.end());
  x.insert(x.end(), runX.begin(), runX.end());
  y.insert(y.end(), runY.begin(), runY.end());
  clusters.insert(clusters.end(), runClusters.begin(), runClusters.end());
  return added;
}

void PPLineLayout::clear() {
  runs.clear();
  advance = 0;
  rightToLeft = false;
  plain = false;
  glyphs.clear();
  x.clear();
  y.clear();
  clusters.clear();
}

namespace {

constexpr double kPointsPerTick = 1.0 / kPPTicksPerPoint;

// The calling thread's buffer for words shaped at the levels of their line.
struct LevelBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~LevelBuffer() { hb_buffer_destroy(buffer); }
};
thread_local LevelBuffer levelBuffer;

// Whether each of the word's cached pieces lies at one embedding level of the
// direction it was shaped in, so that it shows as shaped.
bool piecesKeepLevels(const PPShapedWord& word, const uint8_t* levels) {
  for (const PPShapedPiece& piece : word.pieces) {
    const uint8_t level = levels[piece.begin];
    // Odd levels run right to left: a left-to-right piece passes at level 2 throughout, but not at
    // level 1 or where 2 changes to 4.
    if (((level & 1) != 0) != piece.rightToLeft) return false;
    for (uint32_t b = piece.begin + 1; b < piece.end; ++b)
      if (levels[b] != level) return false;
  }
  return true;
}

}  // namespace

// Glyph x stays in ticks from the piece's start, because the pen there is known only once the
// visual order is. Clusters become offsets in the line: 2 in a word at byte 10 becomes 12.
int64_t PPLineLayout::addWord(const PPShapedWord& word, std::size_t at, const uint8_t* levels) {
  int64_t sum = 0;
  for (const PPShapedPiece& piece : word.pieces) {
    Part& p = parts_.emplace_back();
    p.face = piece.face;
    p.rightToLeft = piece.rightToLeft;
    p.level = levels ? levels[at + piece.begin] : 0;
    p.begin = at + piece.begin;
    p.end = at + piece.end;
    p.advance = piece.advance;
    p.first = glyphs.size();
    p.count = piece.count;
    const PPShapedGlyph* glyph = word.glyphsOf(piece);
    for (uint32_t g = 0; g < piece.count; ++g) {
      glyphs.push_back(glyph[g].id);
      ticks_.push_back(glyph[g].x);
      y.push_back(static_cast<double>(glyph[g].y) * kPointsPerTick);
      clusters.push_back(glyph[g].cluster + static_cast<uint32_t>(at));
    }
    sum += piece.advance;
  }
  return sum;
}

int64_t PPLineLayout::addGap(std::string_view line, std::size_t& at, int64_t pen,
                             const uint8_t* levels) {
  const int64_t blank = font_->blankAdvance(), tab = 8 * blank;
  Part& gap = parts_.emplace_back();
  gap.gap = true;
  gap.begin = at;
  gap.level = levels ? levels[at] : 0;
  const int64_t start = pen;
  // Tab stops count from the line's start: with a blank of 100 they lie 800 apart, so a tab at 250
  // goes to 800 and one at 800 to 1600. A blank of zero width leaves no stops, and the test avoids
  // dividing by zero.
  for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at) {
    // A part has one level, so a change ends this gap and the caller starts another. The first
    // character set gap.level and cannot stop here, so `at` moves on with each call.
    if (levels && levels[at] != gap.level) break;
    if (line[at] == ' ')
      pen += blank;
    else if (tab > 0)
      pen = (pen / tab + 1) * tab;
  }
  gap.end = at;
  gap.advance = pen - start;
  return pen;
}

void PPLineLayout::placeRuns() {
  // The runs in visual order, each glyph placed from the pen there.
  x.resize(glyphs.size());
  // The pen adds up integers and is scaled only on the way out, so rounding does not build up
  // along the line.
  int64_t pen = 0;
  for (std::size_t index : order_) {
    const Part& p = parts_[index];
    if (!p.gap) {
      PPGlyphRun& run = runs.emplace_back();
      run.face = p.face;
      run.points = font_->points();
      run.rightToLeft = p.rightToLeft;
      run.begin = p.begin;
      run.end = p.end;
      run.first = p.first;
      run.count = p.count;
      for (std::size_t g = p.first; g < p.first + p.count; ++g)
        x[g] = static_cast<double>(pen + ticks_[g]) * kPointsPerTick;
    }
    pen += p.advance;
  }
  advance = static_cast<double>(pen) * kPointsPerTick;
}

// Must come before addWord() and addGap(), which append to the parts; the font is kept by pointer
// only.
void PPLineLayout::start(const PPTextFont& font) {
  clear();
  font_ = &font;
  parts_.clear();
  ticks_.clear();
}

void PPLayOutLine(const PPTextFont& font, std::string_view line, PPLineLayout& into) {
  if (font.layOutPlain(line, into)) return;
  if (PPNeedsVisualOrder(line)) {
    // This cannot recurse without end: the other form hands back only lines for which the test
    // above is false.
    PPLayOutLine(font, line, PPRightToLeftParagraph(line), into);
    return;
  }
  into.start(font);
  // The parts in logical order, their glyphs' all but x final. The cached
  // words are fetched from the first word the face's tables do not show.
  bool fetching = false;
  int64_t x = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      x = into.addGap(line, at, x, nullptr);
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view text = line.substr(at, end - at);
    PPShapedWord word;
    if (!font.shapePlain(text, word)) {
      if (!fetching) font.prefetchWords(line.substr(at));
      fetching = true;
      word = font.shape(text);
    }
    x += into.addWord(word, at, nullptr);
    at = end;
  }
  into.order_.resize(into.parts_.size());
  for (std::size_t i = 0; i < into.parts_.size(); ++i) into.order_[i] = i;
  into.placeRuns();
}

void PPLayOutLine(const PPTextFont& font, std::string_view line, bool rightToLeft,
                  PPLineLayout& into) {
  // A line of plain words holds nothing that reorders.
  if (!rightToLeft && font.layOutPlain(line, into)) return;
  if (!rightToLeft && !PPNeedsVisualOrder(line)) {
    PPLayOutLine(font, line, into);
    return;
  }
  into.start(font);
  into.rightToLeft = rightToLeft;
  font.prefetchWords(line);
  std::vector<uint8_t>& levels = into.levels_;
  PPEmbeddingLevels(line, rightToLeft, levels);
  // The parts in logical order, each at one level.
  int64_t x = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      x = into.addGap(line, at, x, levels.data());
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view text = line.substr(at, end - at);
    const PPShapedWord word = font.shape(text);
    if (piecesKeepLevels(word, levels.data() + at)) {
      x += into.addWord(word, at, levels.data());
    } else {
      // The cached shaping does not fit the levels here, so the word is shaped again for this
      // line. The PPShapedWord below is built on pointers into `own`, which must live until
      // addWord() has copied the glyphs.
      const PPShapedWordData own =
          PPShapeWordAtLevels(font, text, levels.data() + at, levelBuffer.buffer);
      x += into.addWord(PPShapedWord{{own.pieces.data(), own.pieces.size()}, own.glyphs.data(),
                                     own.advance},
                        at, levels.data());
    }
    at = end;
  }
  std::vector<uint8_t>& partLevels = into.partLevels_;
  partLevels.clear();
  for (const PPLineLayout::Part& p : into.parts_) partLevels.push_back(p.level);
  // Levels 0 1 1 0 give the order 0 2 1 3: the two right-to-left parts change places and the
  // others stay.
  PPReorderLevels(partLevels, into.order_);
  into.placeRuns();
}

PPLineLayout PPLayOutLine(const PPTextFont& font, std::string_view line) {
  PPLineLayout layout;
  PPLayOutLine(font, line, layout);
  return layout;
}
