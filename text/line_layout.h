// A line of text laid out as glyph runs, positions in points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/span.h"
#include "text/text_font.h"

// The character whose glyph stands in an invisible run for each cluster.
inline constexpr char kPPInvisibleStandIn = 'x';

// Glyphs of one face, for drawing as one run. Blanks and tabs are gaps
// between runs and have no glyphs.
struct PPGlyphRun {
  const PPFace* face = nullptr;
  double points = 0;  // the size to draw at
  bool rightToLeft = false;
  // Drawn invisibly: the text of clusters shown otherwise (as pictures),
  // each cluster one glyph of kPPInvisibleStandIn in the face.
  bool invisible = false;
  std::size_t begin = 0, end = 0;  // the line's bytes it shows
  std::size_t first = 0, count = 0;  // its glyphs in the layout's arrays
};

// The runs' glyphs are held in four arrays of the layout, each run a range
// of them, so that laying a line out again into the same layout reuses
// their storage.
class PPLineLayout {
 public:
  std::vector<PPGlyphRun> runs;  // in visual order, left to right
  double advance = 0;            // points, the same in any order
  bool rightToLeft = false;      // the paragraph's direction
  // Laid out from a face's tables (PPPlainWords::layOutLine): one face, left
  // to right, each glyph of one byte of the line, in order, and at the
  // baseline until moved. Kept while glyphs are moved.
  bool plain = false;

  std::vector<uint32_t> glyphs;
  std::vector<double> x;           // points from the line's start
  std::vector<double> y;           // points above the baseline
  std::vector<uint32_t> clusters;  // byte offset in the line of each glyph's text

  PPSpan<const uint32_t> glyphsOf(const PPGlyphRun& r) const {
    return {glyphs.data() + r.first, r.count};
  }
  PPSpan<const double> xOf(const PPGlyphRun& r) const { return {x.data() + r.first, r.count}; }
  PPSpan<const double> yOf(const PPGlyphRun& r) const { return {y.data() + r.first, r.count}; }
  PPSpan<const uint32_t> clustersOf(const PPGlyphRun& r) const {
    return {clusters.data() + r.first, r.count};
  }
  PPSpan<uint32_t> glyphsOf(const PPGlyphRun& r) { return {glyphs.data() + r.first, r.count}; }
  PPSpan<double> xOf(const PPGlyphRun& r) { return {x.data() + r.first, r.count}; }
  PPSpan<double> yOf(const PPGlyphRun& r) { return {y.data() + r.first, r.count}; }
  PPSpan<uint32_t> clustersOf(const PPGlyphRun& r) { return {clusters.data() + r.first, r.count}; }

  // A run of the glyphs given, added after the layout's runs.
  PPGlyphRun& addRun(const PPGlyphRun& run, PPSpan<const uint32_t> runGlyphs,
                     PPSpan<const double> runX, PPSpan<const double> runY,
                     PPSpan<const uint32_t> runClusters);
  // No runs, the storage kept.
  void clear();

 private:
  friend void PPLayOutLine(const PPTextFont& font, std::string_view line, PPLineLayout& into);
  friend void PPLayOutLine(const PPTextFont& font, std::string_view line, bool rightToLeft,
                           PPLineLayout& into);

  // A word's piece or a gap of blanks and tabs, in logical order; with the
  // line's levels, each at one embedding level.
  struct Part {
    const PPFace* face = nullptr;
    bool rightToLeft = false, gap = false;
    uint8_t level = 0;
    std::size_t begin = 0, end = 0;
    std::size_t first = 0, count = 0;
    int64_t advance = 0;
  };
  // Empty, to lay out a line in the font.
  void start(const PPTextFont& font);
  // The word's pieces at byte `at` of the line, `levels` the line's or null;
  // their advance.
  int64_t addWord(const PPShapedWord& word, std::size_t at, const uint8_t* levels);
  // The blanks and tabs from `at` (of one level, with levels), the pen at
  // `x` before them; `at` moves past them, the pen after them is returned.
  int64_t addGap(std::string_view line, std::size_t& at, int64_t x, const uint8_t* levels);
  // The runs of the parts in order_, and the advance.
  void placeRuns();

  const PPTextFont* font_ = nullptr;
  std::vector<Part> parts_;
  std::vector<int64_t> ticks_;  // each glyph's x in ticks from its piece's start
  std::vector<std::size_t> order_;
  std::vector<uint8_t> levels_, partLevels_;  // of the line's bytes, of its parts
};

// The line's words shaped (from the font's cache), joined by blanks at the
// face's blank advance, tabs at the next multiple of eight blanks from the
// line's start; a line holding right-to-left text is put into visual order
// in the direction of its first strong character. The layout's storage is reused: once it has held a
// line as long, laying out a line needs no allocation unless it holds
// right-to-left text.
void PPLayOutLine(const PPTextFont& font, std::string_view line, PPLineLayout& into);
PPLineLayout PPLayOutLine(const PPTextFont& font, std::string_view line);
// The same in a paragraph of the direction given (a piece of a wrapped line
// reads in its source line's direction): a line of a right-to-left
// paragraph, or holding right-to-left text, is put into the visual order of
// the Unicode bidirectional algorithm, runs at odd levels shaped right to
// left; any other is laid out as above.
void PPLayOutLine(const PPTextFont& font, std::string_view line, bool rightToLeft,
                  PPLineLayout& into);

// The advance of the line without building the runs: the sum of its
// words' and blanks' advances, tabs at their stops. `word` maps a word to its
// advance in the unit to add up in, `blank` is the blank's advance in that
// unit; `x` is where the line goes on from when it continues a text that
// ended at a word's end.
template <class WordAdvance>
int64_t PPLineAdvanceBy(std::string_view line, int64_t blank, WordAdvance word, int64_t x = 0) {
  const int64_t tab = 8 * blank;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ') {
      x += blank;
      ++at;
    } else if (c == '\t') {
      if (tab > 0) x = (x / tab + 1) * tab;
      ++at;
    } else {
      std::size_t end = at + 1;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      x += word(line.substr(at, end - at));
      at = end;
    }
  }
  return x;
}

// The same with the font's word advances in ticks, mapped by `word`.
template <class WordAdvance>
int64_t PPLineAdvance(const PPTextFont& font, std::string_view line, int64_t blank,
                      WordAdvance word, int64_t x = 0) {
  return PPLineAdvanceBy(
      line, blank, [&](std::string_view w) { return word(font.advance(w)); }, x);
}
