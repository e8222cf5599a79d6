// What a run's first pages need and no widget does, started on threads of
// their own while the caller builds the dialog: the record's faces, its
// pictures decoded for the image preparation to take, and the words of a
// large document shaped in the body font for word wrap and the print.
#pragma once

#include <memory>
#include <thread>

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "text/face_warmup.h"

class PPRunWarmup {
 public:
  // The pictures are decoded for the fit the engine gives now; the words
  // are read from the engine's document, which must not change meanwhile.
  PPRunWarmup(const PPEngineState& engine, PPComposeState& draw);
  ~PPRunWarmup();
  PPRunWarmup(const PPRunWarmup&) = delete;
  PPRunWarmup& operator=(const PPRunWarmup&) = delete;

  // Waits for the words, noting in `draw` what was learnt: the body font is
  // not to be used before.
  void finishWords();

 private:
  PPFaceWarmup faces_;
  PPComposeState& draw_;
  PPComposeState::LearntWords learnt_;  // filled once the words are learnt
  std::thread words_;
};
