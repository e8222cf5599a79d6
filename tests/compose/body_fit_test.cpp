// The fit of a page's body size at its lower end: the descent in 0.01-point
// single-precision steps stops at the smallest step at or above 1 point.
#include "compose/body_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The descent written out step by step: the largest step whose rounded width
// is below `limit`, else the last step at or above 1 point.
float descent(float start, double widthAtStart, int limit) {
  float last = start;
  for (float s = start; s >= 1.0f; s -= 0.01f) {
    last = s;
    if (std::nearbyint(widthAtStart * s / start) < limit) return s;
  }
  return last;
}

TEST(BodyFit, TheDescentStopsAtTheStepOnOnePoint) {
  // From 1.01 to 1.06 points the steps land on exactly 1 point.
  const float starts[] = {1.01f, 1.02f, 1.03f, 1.04f, 1.05f, 1.06f};
  for (float start : starts) {
    SCOPED_TRACE(start);
    ASSERT_EQ(descent(start, 1e9, 100), 1.0f) << "the last step is 1 point";
    // Fits at no step: the smallest, 1 point.
    EXPECT_EQ(PPFitBodySize(start, 1e9, 100), 1.0f);
    // 99.4 pixels at 1 point, 100.4 at 1.01: only the step on 1 point fits.
    const double width = 99.4 * start;
    ASSERT_EQ(descent(start, width, 100), 1.0f);
    EXPECT_EQ(PPFitBodySize(start, width, 100), 1.0f);
    // Fits one step above it.
    const double wider = 99.4 * start / 1.01;
    EXPECT_EQ(PPFitBodySize(start, wider, 100), descent(start, wider, 100));
    EXPECT_GT(PPFitBodySize(start, wider, 100), 1.0f);
  }
}

TEST(BodyFit, AtAndBelowOnePointTheStartStays) {
  // A start at the bound, between it and the next step, or below it is kept.
  for (float start : {1.0f, 1.005f, 0.5f})
    EXPECT_EQ(PPFitBodySize(start, 1e9, 100), start) << start;
  // Just above the bound the steps stop short of 1 point.
  for (float start : {1.07f, 1.1f}) {
    EXPECT_EQ(PPFitBodySize(start, 1e9, 100), descent(start, 1e9, 100)) << start;
    EXPECT_GE(PPFitBodySize(start, 1e9, 100), 1.0f) << start;
  }
}

}  // namespace
