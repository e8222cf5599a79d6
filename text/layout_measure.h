// Text widths from the line layout, in pixels at a given resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_measure.h"
#include "text/text_font.h"

// Character height (ascent and descent) plus the face's line gap, unhinted,
// at `pixelsPerPoint`, each rounded to whole pixels; at least 1: what
// pagination measures lines by and drawing advances by.
int PPLineHeightOf(const PPTextFont& font, double pixelsPerPoint);

// Each word's advance is rounded once to a fixed fraction of a pixel, and a
// line's width is the exact sum of its words' and blanks' advances (tabs at
// their stops), so lines without tabs are judged from their parts exactly.
class PPWordReader;

class PPLayoutMeasure : public PPTextMeasure {
 public:
  PPLayoutMeasure(const PPTextFont& font, double pixelsPerInch);
  ~PPLayoutMeasure() override;

  int width(std::string_view text) const override;
  double advance(std::string_view text) const override;
  double joinTolerance(int, int) const override { return 0.0; }
  bool widthIsRoundedAdvance() const override { return true; }
  // A tab's advance depends on where it starts.
  bool additiveLine(std::string_view line) const override;
  // Of a word plain in the font's face.
  bool plainAdvance(std::string_view word, double& advance) const override;
  bool plainWordAdvances(std::string_view line, std::vector<double>& advances) const override;
  // Shapes the lines' words the font lacks, on the worker threads: their
  // advances, or their glyphs too when the words are to be drawn anyway.
  void prepare(std::size_t count, const PPLineSource& line) const override;
  void setPreparesGlyphs(bool glyphs) { preparesGlyphs_ = glyphs; }
  // The font has learnt every word prepare() will be given, with their
  // glyphs when `glyphs`: prepare() has nothing left to do.
  void setWordsLearnt(bool glyphs) {
    learnt_ = true;
    learntGlyphs_ = glyphs;
  }
  // Whether the lines with a blank of the last lines prepared had their
  // glyphs shaped.
  bool preparedGlyphs() const { return preparedGlyphs_; }
  // Reads the font's cached words through a reader of its own.
  std::unique_ptr<PPTextMeasure> worker() const override;
  void aboutToMeasure(std::string_view line) const override { font_.prefetchWords(line); }
  // The line-breaking rules' breaks and the grapheme clusters.
  std::unique_ptr<PPWordBreaks> breaksOf(std::string_view word) const override;

  // Pixels in `text` in units of 1/65536 pixel.
  int64_t advanceTicks(std::string_view text) const;

 private:
  PPLayoutMeasure(const PPTextFont& font, double pixelsPerPoint, std::unique_ptr<PPWordReader> reader);
  int64_t pixelTicks(int64_t pointTicks) const;
  int64_t wordTicks(std::string_view word) const;

  const PPTextFont& font_;
  std::unique_ptr<PPWordReader> reader_;  // a worker's; null on the font's own thread
  double pixelsPerPoint_;
  int64_t blank_;
  bool preparesGlyphs_ = false;
  bool learnt_ = false, learntGlyphs_ = false;
  mutable bool preparedGlyphs_ = false;
  // The last text of several words and its advance: word wrap measures each
  // candidate as the one before and one more word.
  mutable std::string last_;
  mutable int64_t lastTicks_ = 0;
};
