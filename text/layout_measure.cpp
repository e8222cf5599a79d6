#include "text/layout_measure.h"

#include <cmath>
#include <cstring>

#include "engine/number_forms.h"
#include "text/line_layout.h"

namespace {

constexpr double kTicksPerPixel = 65536.0;

}  // namespace

PPLayoutMeasure::PPLayoutMeasure(const PPTextFont& font, double pixelsPerInch)
    : font_(font),
      pixelsPerPoint_(std::isfinite(pixelsPerInch) && pixelsPerInch > 0 ? pixelsPerInch / 72.0
                                                                         : 1.0),
      blank_(pixelTicks(font.blankAdvance())) {}

int64_t PPLayoutMeasure::pixelTicks(int64_t pointTicks) const {
  // Ticks of a point and of a pixel are the same fraction of their unit.
  return std::llround(static_cast<double>(pointTicks) * pixelsPerPoint_);
}

int64_t PPLayoutMeasure::advanceTicks(std::string_view text) const {
  return PPLineAdvance(font_, text, blank_, [this](int64_t t) { return pixelTicks(t); });
}

double PPLayoutMeasure::advance(std::string_view text) const {
  return static_cast<double>(advanceTicks(text)) / kTicksPerPixel;
}

int PPLayoutMeasure::width(std::string_view text) const { return PPRound(advance(text)); }

bool PPLayoutMeasure::additiveLine(std::string_view line) const {
  return std::memchr(line.data(), '\t', line.size()) == nullptr;
}
