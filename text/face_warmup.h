// Fontconfig's configuration and the faces a run will ask for, made on a
// thread of their own while the caller goes on with other work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "text/face_choice.h"

// Starts loading fontconfig's configuration on a thread of its own, once a
// process; a later user waits for it below (one that does not loads another
// alongside, which fontconfig allows). Fontconfig's own lines are held from
// standard error meanwhile (see engine/standard_error_hold.h).
void PPStartLoadingFontConfiguration();
// Waits until the configuration started above is loaded, so that a user
// about to need it does not load a second one alongside; loads it here when
// none was started.
void PPAwaitFontConfiguration();

// Why fontconfig gives no face at all once its configuration is loaded
// (waiting for it as above): empty when it knows fonts; else the cause,
// "fontconfig knows no fonts", or "fontconfig cannot open its files (too
// many open files)" when that is what kept it from them. A configuration
// that could not be loaded is not loaded again.
std::string PPFontConfigurationTrouble();

// Whether a line on standard error is fontconfig's own.
bool PPIsFontconfigChatter(std::string_view line);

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
