// State of one preview run that the engine owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/page_geometry.h"
#include "engine/settings.h"
#include "engine/shared_text.h"
#include "engine/text_measure.h"

// Page metrics at 100 %, set by the text area measurement.
struct PPPageMetrics {
  int32_t PPMaxTextWidth = 0;  // wrap width, screen pixels
  int32_t PPLinesPerPage = 1;  // body lines per page
};

struct PPEngineState {
  PPSettings settings{};            // the run's copy of the record
  PPSharedText PPDocText;  // the document as received or loaded
  PPLineStore PPLines;     // the page lines, mostly views into PPDocText
  int32_t PPCurrentPage = 1;
  int32_t PPMaxPages = 0;
  float PPHeader = 0.0f;  // band heights in force, inches (0 while hidden)
  float PPFooter = 0.0f;
  PPPageMetrics metrics;
  PPPrinterMetrics printerMetrics;  // of the attached printer
  // Measures in the page view's current font; set by the drawing layer.
  const PPTextMeasure* measure = nullptr;
};

// PPHeader and PPFooter from the record: a shown band's height, 0 for a
// hidden one.
inline void PPSetBandsInForce(PPEngineState& engine) {
  const PPSettings& s = engine.settings;
  engine.PPHeader = s.PPShowHeader ? PPBandHeightInForce(s.PPHeaderHeight) : 0.0f;
  engine.PPFooter = s.PPShowFooter ? PPBandHeightInForce(s.PPFooterHeight) : 0.0f;
}
