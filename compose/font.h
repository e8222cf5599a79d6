// Fonts made from a face name, a size in points and style bits.
#pragma once

#include <QFont>
#include <cstdint>
#include <memory>
#include <string_view>

#include "compose/graphics_objects.h"

enum PPFontStyle : int32_t {
  PPFontBold = 1,
  PPFontItalic = 2,
  PPFontUnderline = 4,
  PPFontStrikeOut = 8,
};

// The smallest and largest sizes a font is made at; sizes outside, NaN and
// infinities are brought into this range where the font is made.
constexpr double kPPMinFontPoints = 0.5;
constexpr double kPPMaxFontPoints = 1000.0;

class PPFont : private PPCountedObject {
 public:
  PPFont(std::string_view face, double points, int32_t style);
  const QFont& qfont() const { return font_; }
  double points() const { return font_.pointSizeF(); }
  // Different for every font made, so measurements can be cached by it.
  uint64_t serial() const { return serial_; }

 private:
  QFont font_;
  uint64_t serial_;
};

// A font slot: rebuilding it replaces (and so ends) the font it held.
using PPFontSlot = std::unique_ptr<PPFont>;
