// The body size at which a page's widest line fits the text rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QPaintDevice;

// Smallest size the fit goes down to, points.
constexpr float kPPMinFitPoints = 1.0f;

// The size that lowering `start` by 0.01 point (in single precision) until
// the rounded width of `widest` is below `limit` gives, found by halving the
// steps instead of making a font for each; the smallest step at or above
// kPPMinFitPoints when none fits.
float PPFitBodySize(std::string_view face, float start, int32_t style, const std::string& widest,
                    int limit, QPaintDevice* device);
