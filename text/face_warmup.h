// Fontconfig's configuration and the faces a run will ask for, made on a
// thread of their own while the caller goes on with other work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "text/face_choice.h"

// Starts loading fontconfig's configuration on a thread of its own, once a
// process; a later user waits for it below (one that does not loads another
// alongside, which fontconfig allows).
void PPStartLoadingFontConfiguration();
// Waits until the configuration started above is loaded, so that a user
// about to need it does not load a second one alongside; at once when none
// was started.
void PPAwaitFontConfiguration();

// Chooses the faces for (name, style) pairs on a thread of its own; the
// choices stay made while this lives. Joins on destruction.
class PPFaceWarmup {
 public:
  explicit PPFaceWarmup(std::vector<std::pair<std::string, int32_t>> faces);
  ~PPFaceWarmup();
  PPFaceWarmup(const PPFaceWarmup&) = delete;
  PPFaceWarmup& operator=(const PPFaceWarmup&) = delete;

 private:
  std::vector<std::shared_ptr<const PPFaceChoice>> chosen_;
  std::thread thread_;
};
