// Text measurement in a font on a drawing target, with word widths cached.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text_measure.h"

class QPaintDevice;

// Character height plus external leading of `font` on `device`, whole
// pixels, at least 1: what pagination measures lines by and drawing advances
// by.
int PPLineHeightOf(const QFont& font, QPaintDevice* device);

class PPFontMeasure : public PPTextMeasure {
 public:
  PPFontMeasure(const QFont& font, QPaintDevice* device);

  int width(std::string_view text) const override;
  double advance(std::string_view text) const override;
  double joinTolerance(int before, int after) const override;
  bool widthIsRoundedAdvance() const override { return true; }
  // Control characters (tabs, stray carriage returns, NUL) are laid out by
  // their position in the line, so a line holding one is measured in full.
  bool additiveLine(std::string_view line) const override;

  // PPLineHeightOf the font on the device.
  int lineHeight() const;

 private:
  double measure(std::string_view text) const;

  QFontMetricsF metrics_;
  int lineHeight_;
  // How much a blank next to each printable ASCII byte changes the sum of
  // the parts' advances (kerning or shaping across the blank).
  std::array<double, 128> afterByte_{};   // byte, then a blank
  std::array<double, 128> beforeByte_{};  // a blank, then byte
  // Cached word advances; the keys view the texts kept in wordTexts_.
  mutable std::unordered_map<std::string_view, double> words_;
  mutable std::deque<std::string> wordTexts_;
};
