/*
 * Measures text through the toolkit's metrics, remembering the advances of short words without
 * blanks. The constructor measures each printable ASCII byte beside a blank, and joinTolerance
 * later answers from those tables. The word cache changes inside const methods without a lock, so
 * one object must not be shared between threads.
 */
#include "compose/font_measure.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

#include "compose/qt_text.h"
#include "engine/number_forms.h"

namespace {

constexpr std::size_t kMaxCachedWordLength = 40;
constexpr std::size_t kMaxCachedWords = 200000;
// Sums of glyph advances are exact in the toolkit's fixed point; this covers
// the double arithmetic of adding them up.
constexpr double kSumSlack = 1e-6;

}  // namespace

int PPLineHeightOf(const QFont& font, QPaintDevice* device) {
  const QFontMetrics whole(font, device);
  return std::max(1, whole.height() + std::max(0, whole.leading()));
}

PPFontMeasure::PPFontMeasure(const QFont& font, QPaintDevice* device)
    : metrics_(font, device), lineHeight_(PPLineHeightOf(font, device)) {

  const double blank = measure(" ");
  for (int c = 32; c < 127; ++c) {
    const std::string ch(1, static_cast<char>(c));
    const double alone = measure(ch);
    // If the pair advances 9.5 but its parts 6 and 4, the entry is 0.5 plus the slack.
    afterByte_[c] = std::fabs(measure(ch + " ") - alone - blank) + kSumSlack;
    beforeByte_[c] = std::fabs(measure(" " + ch) - alone - blank) + kSumSlack;
  }
}

double PPFontMeasure::measure(std::string_view text) const {
  return metrics_.horizontalAdvance(PPToQString(text));
}

int PPFontMeasure::width(std::string_view text) const { return PPRound(measure(text)); }

double PPFontMeasure::advance(std::string_view text) const {
  if (text.size() > kMaxCachedWordLength || text.find(' ') != std::string_view::npos)
    return measure(text);
  auto found = words_.find(text);
  if (found != words_.end()) return found->second;
  // Both containers are emptied together, since the map's keys point into the deque's strings.
  if (words_.size() >= kMaxCachedWords) {
    words_.clear();
    wordTexts_.clear();
  }
  double w = measure(text);
  // The key views the stored copy, not the caller's text; a deque's elements stay put as it grows.
  words_.emplace(wordTexts_.emplace_back(text), w);
  return w;
}

double PPFontMeasure::joinTolerance(int before, int after) const {
  // Only printable ASCII neighbours are known; others are measured in full.
  if (before >= 127 || after >= 127 || (before >= 0 && before < 32) ||
      (after >= 0 && after < 32))
    return -1.0;
  // A negative neighbour means none and adds nothing: (-1, 65) gives beforeByte_[65] alone.
  return (before >= 0 ? afterByte_[before] : 0.0) + (after >= 0 ? beforeByte_[after] : 0.0);
}

bool PPFontMeasure::additiveLine(std::string_view line) const {
  for (char ch : line) {
    // Unsigned, so UTF-8 bytes from 0x80 up don't count as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

int PPFontMeasure::lineHeight() const { return lineHeight_; }
