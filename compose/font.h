// Fonts made from a face name, a size in points and style bits.
#pragma once

#include <QFont>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics_objects.h"
#include "text/text_font.h"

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

// The size a font is made at for `points`: NaN and infinities as 10, the
// rest brought into the range above.
double PPFontPoints(double points);

// The text font a PPFont of the same face, size and style uses: the same
// font, made once. Safe from any thread.
std::shared_ptr<const PPTextFont> PPTextFontOf(std::string_view face, double points,
                                               int32_t style);

class PPFont : private PPCountedObject {
 public:
  PPFont(std::string_view face, double points, int32_t style);
  const QFont& qfont() const { return font_; }
  double points() const { return font_.pointSizeF(); }
  int32_t style() const { return style_; }
  // The face and size as the text layout shapes and draws them; made on
  // first use, shared with every font of the same face, style and size.
  // Safe from several threads; after the first call it only reads.
  const PPTextFont& text() const {
    if (const PPTextFont* made = made_.load(std::memory_order_acquire)) return *made;
    return *sharedText();
  }
  std::shared_ptr<const PPTextFont> sharedText() const;
  // Different for every font made, so measurements can be cached by it.
  uint64_t serial() const { return serial_; }

 private:
  QFont font_;
  std::string face_;
  int32_t style_;
  uint64_t serial_;
  mutable std::shared_ptr<const PPTextFont> text_;
  mutable std::atomic<const PPTextFont*> made_{nullptr};  // text_'s font, once made
};

// A font slot: rebuilding it replaces (and so ends) the font it held.
using PPFontSlot = std::unique_ptr<PPFont>;
