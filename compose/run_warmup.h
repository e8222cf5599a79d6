// What a run's first pages need and no widget does, started on threads of
// their own while the caller builds the dialog: the record's faces, and its
// pictures decoded for the image preparation to take.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "text/face_warmup.h"

class PPRunWarmup {
 public:
  // The pictures are decoded for the fit the engine gives now.
  PPRunWarmup(const PPEngineState& engine, PPComposeState& draw);

 private:
  PPFaceWarmup faces_;
};
