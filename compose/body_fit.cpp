#include "compose/body_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compose/font.h"
#include "engine/number_forms.h"

float PPFitBodySize(float start, double widthAtStart, int limit) {
  if (!std::isfinite(start)) return start;
  start = std::min(start, static_cast<float>(kPPMaxFontPoints));
  auto fits = [&](float size) {
    return start > 0 && PPRound(widthAtStart * size / start) < limit;
  };
  if (start <= kPPMinFitPoints || fits(start)) return start;

  // The descent's steps, as repeated single-precision subtraction makes them.
  std::vector<float> steps{start};
  for (float s = start - 0.01f; s >= kPPMinFitPoints; s -= 0.01f) steps.push_back(s);
  // Widths grow with the size, so the steps that fit form a tail; find its start.
  std::size_t lo = 0, hi = steps.size() - 1;  // steps[lo] does not fit
  if (!fits(steps[hi])) return steps[hi];
  while (hi - lo > 1) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (fits(steps[mid]))
      hi = mid;
    else
      lo = mid;
  }
  return steps[hi];
}
