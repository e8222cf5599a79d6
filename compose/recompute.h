// The one recompute path of a preview run: what went stale is redone in one
// order, printer metrics, band heights, print fonts, the page view's size,
// screen fonts, the page division, the images, the page and the toggles.
#pragma once

#include <cstdint>
#include <functional>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

// The steps, one bit each, in the order they run.
enum class PPStale : uint16_t {
  Metrics = 1 << 0,      // the attached printer's paper, resolution and dead zones
  Bands = 1 << 1,        // the band heights in force
  PrintFonts = 1 << 2,   // the fonts at their nominal sizes
  View = 1 << 3,         // the page view fitted to the client area
  ScreenFonts = 1 << 4,  // the preview width and the fonts scaled to it
  Pages = 1 << 5,        // the text area measured and the document divided
  Images = 1 << 6,       // the three page pictures
  Page = 1 << 7,         // the current page composed on the page view
  Toggles = 1 << 8,      // the toolbar's toggles in step with the record
};

class PPStaleSet {
 public:
  constexpr PPStaleSet() = default;
  constexpr PPStaleSet(PPStale step) : bits_(static_cast<uint16_t>(step)) {}
  constexpr PPStaleSet operator|(PPStaleSet other) const {
    return PPStaleSet(static_cast<uint16_t>(bits_ | other.bits_));
  }
  constexpr bool has(PPStale step) const { return (bits_ & static_cast<uint16_t>(step)) != 0; }
  constexpr bool operator==(PPStaleSet other) const { return bits_ == other.bits_; }

 private:
  constexpr explicit PPStaleSet(uint16_t bits) : bits_(bits) {}
  uint16_t bits_ = 0;
};

constexpr PPStaleSet operator|(PPStale a, PPStale b) { return PPStaleSet(a) | b; }

// The steps only a dialog has; an empty one is skipped (a run without a
// dialog, as the tests build it).
struct PPDialogSteps {
  std::function<void()> fitView;      // View
  // Pages: runs the measuring and the division it is given (under the
  // hourglass, with the client size read first).
  std::function<void(const std::function<void()>&)> aroundPages;
  std::function<void()> composePage;  // Page
  std::function<void()> syncToggles;  // Toggles
};

// Redoes the steps in `stale`, and only those, in the order above.
void PPRecompute(PPEngineState& engine, PPComposeState& draw, PPStaleSet stale,
                 const PPDialogSteps& steps = {});
