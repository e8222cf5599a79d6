// The body size at which a page's widest line fits the text rectangle.
#pragma once

// Smallest size the fit goes down to, points.
constexpr float kPPMinFitPoints = 1.0f;

// The size that lowering `start` by 0.01 point (in single precision) until
// the rounded width of the line is below `limit` gives, where the line is
// `widthAtStart` wide at `start` and widths scale with the size; the
// smallest step at or above kPPMinFitPoints when none fits.
float PPFitBodySize(float start, double widthAtStart, int limit);
