// The run the word-wrap benchmarks paginate: Letter with 1-inch margins on a
// 96 pixels-per-inch page view (576 pixels of text width, 42 lines a page),
// word wrap on, measured by `measure`.
#pragma once

#include <string>

#include "engine/engine_state.h"
#include "engine/text_measure.h"

inline PPEngineState PPWrapBenchRun(std::string text, const PPTextMeasure* measure) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = 1;
  run.metrics.PPLinesPerPage = 42;
  run.metrics.PPMaxTextWidth = 576;
  run.measure = measure;
  run.PPDocText = std::move(text);
  return run;
}
