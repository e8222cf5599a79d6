#include "text/face_warmup.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

void PPStartLoadingFontConfiguration() {
  static std::once_flag started;
  std::call_once(started, [] {
    try {
      std::thread([] { (void)FcInit(); }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the first user loads it.
    }
  });
}

PPFaceWarmup::PPFaceWarmup(std::vector<std::pair<std::string, int32_t>> faces) {
  try {
    thread_ = std::thread([this, faces = std::move(faces)] {
      for (const auto& [name, style] : faces) {
        try {
          chosen_.push_back(PPSharedFaceChoice(name, style));
        } catch (...) {
          // The caller meets the same trouble when it chooses the face itself.
        }
      }
    });
  } catch (const std::system_error&) {
  }
}

PPFaceWarmup::~PPFaceWarmup() {
  if (thread_.joinable()) thread_.join();
}
