/*
 * Measures text in pixels by scaling a font's point advances to the resolution. A text without
 * gaps goes straight to the font, or to the reader a worker owns; a longer one is summed from its
 * words and blanks, going on from the last sum where it continues that text. Sums stay in integer
 * ticks until they are handed out as pixels. The font is held by reference and must outlive the
 * measure.
 */
#include "text/layout_measure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/number_forms.h"
#include "text/break_opportunities.h"
#include "text/line_layout.h"
#include "text/word_reader.h"

namespace {

constexpr double kTicksPerPixel = 65536.0;

bool isGap(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int PPLineHeightOf(const PPTextFont& font, double pixelsPerPoint) {
  // Each part in whole pixels, as a character cell and its leading are.
  const PPFaceMetrics m = font.metrics();
  const double parts[] = {m.ascent, m.descent, std::max(0.0, m.lineGap)};
  int64_t h = 0;
  // With ascent 10.4, descent 2.4 and gap 0.4 at one pixel per point the height is 10 + 2 + 0 =
  // 12, though the sum rounded once would be 13.
  for (double part : parts) {
    const double px = part * pixelsPerPoint;
    if (!std::isfinite(px)) return 1;
    h += PPRound(px);
  }
  // The upper bound keeps the cast to int in range; the lower gives a face without height a line
  // of one pixel.
  return static_cast<int>(std::clamp<int64_t>(h, 1, 1 << 20));
}

PPLayoutMeasure::PPLayoutMeasure(const PPTextFont& font, double pixelsPerInch)
    : PPLayoutMeasure(font,
                      std::isfinite(pixelsPerInch) && pixelsPerInch > 0 ? pixelsPerInch / 72.0
                                                                        : 1.0,
                      nullptr) {}

// pixelTicks() reads pixelsPerPoint_, so that member must stay declared before blank_.
PPLayoutMeasure::PPLayoutMeasure(const PPTextFont& font, double pixelsPerPoint,
                                 std::unique_ptr<PPWordReader> reader)
    : font_(font),
      reader_(std::move(reader)),
      pixelsPerPoint_(pixelsPerPoint),
      blank_(pixelTicks(font.blankAdvance())) {}

PPLayoutMeasure::~PPLayoutMeasure() = default;

void PPLayoutMeasure::prepare(std::size_t count, const PPLineSource& line) const {
  preparedGlyphs_ = false;
  // Words learnt as advances only do not suffice when glyphs are wanted too; the font is then
  // asked again.
  if (learnt_ && (learntGlyphs_ || !preparesGlyphs_)) {
    preparedGlyphs_ = learntGlyphs_;
    return;
  }
  font_.learnBlockWords(count, line, preparesGlyphs_);
  preparedGlyphs_ = preparesGlyphs_;
}

// A thread needs a measure of its own because advanceTicks() changes last_ and lastTicks_ without
// a lock.
std::unique_ptr<PPTextMeasure> PPLayoutMeasure::worker() const {
  return std::unique_ptr<PPTextMeasure>(
      new PPLayoutMeasure(font_, pixelsPerPoint_, std::make_unique<PPWordReader>(font_)));
}

int64_t PPLayoutMeasure::wordTicks(std::string_view word) const {
  return pixelTicks(reader_ ? reader_->advance(word) : font_.advance(word));
}

[[gnu::always_inline]] inline int64_t PPLayoutMeasure::pixelTicks(int64_t pointTicks) const {
  // Ticks of a point and of a pixel are the same fraction of their unit.
  // Rounded half away from zero as llround does, without the library call
  // for the values of text (within 2^52, where the fraction is exact).
  const double ticks = static_cast<double>(pointTicks) * pixelsPerPoint_;
  // Written as a negated less-than so that NaN takes the library call too.
  if (!(std::fabs(ticks) < 4.0e15)) return std::llround(ticks);
  const auto whole = static_cast<int64_t>(ticks);  // towards zero
  const double rest = ticks - static_cast<double>(whole);
  // For -2.5, whole is -2 and rest is -0.5, which gives -3.
  return whole + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0);
}

int64_t PPLayoutMeasure::advanceTicks(std::string_view text) const {
  const auto word = [this](std::string_view w) { return wordTicks(w); };
  bool oneWord = true;
  for (char c : text)
    if (isGap(c)) {
      oneWord = false;
      break;
    }
  if (oneWord) return wordTicks(text);
  // A text that goes on from the last one at a word's end adds only the rest.
  const std::size_t n = last_.size();
  // After "one two", the text "one two three" adds only " three"; "one twofold" is measured
  // afresh, since its last word is shaped as a whole.
  if (n && text.size() > n && std::memcmp(text.data(), last_.data(), n) == 0 &&
      (isGap(text[n]) || isGap(last_.back()))) {
    lastTicks_ = PPLineAdvanceBy(text.substr(n), blank_, word, lastTicks_);
  } else {
    lastTicks_ = PPLineAdvanceBy(text, blank_, word);
  }
  last_.assign(text);
  return lastTicks_;
}

double PPLayoutMeasure::advance(std::string_view text) const {
  return static_cast<double>(advanceTicks(text)) / kTicksPerPixel;
}

int PPLayoutMeasure::width(std::string_view text) const { return PPRound(advance(text)); }

bool PPLayoutMeasure::additiveLine(std::string_view line) const {
  return std::memchr(line.data(), '\t', line.size()) == nullptr;
}

bool PPLayoutMeasure::plainAdvance(std::string_view word, double& advance) const {
  int64_t points = 0;
  if (!font_.plainAdvance(word, points)) return false;
  const int64_t ticks = pixelTicks(points);
  if (ticks < 0) return false;
  advance = static_cast<double>(ticks) / kTicksPerPixel;
  return true;
}

bool PPLayoutMeasure::plainWordAdvances(std::string_view line,
                                        std::vector<double>& advances) const {
  thread_local std::vector<int64_t> points;
  if (!font_.plainWordAdvances(line, points)) return false;
  advances.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int64_t ticks = pixelTicks(points[i]);
    // One negative advance refuses the entire line, with `advances` already partly overwritten.
    if (ticks < 0) return false;
    advances[i] = static_cast<double>(ticks) / kTicksPerPixel;
  }
  return true;
}

std::unique_ptr<PPWordBreaks> PPLayoutMeasure::breaksOf(std::string_view word) const {
  return std::make_unique<PPBreakOpportunities>(word);
}
