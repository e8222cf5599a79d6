#include "text/face_warmup.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Fontconfig loads a configuration for every thread that needs one before
// the first is in place, so the users wait for the one being loaded.
struct Loading {
  std::mutex mutex;
  std::condition_variable done;
  bool started = false;
  std::atomic<bool> loaded{false};
};
Loading& loading() {
  static Loading* l = new Loading;  // the loading thread may outlive main
  return *l;
}

void markLoaded(Loading& l) {
  const std::lock_guard<std::mutex> lock(l.mutex);
  l.loaded.store(true, std::memory_order_release);
  l.done.notify_all();
}

}  // namespace

void PPStartLoadingFontConfiguration() {
  Loading& l = loading();
  {
    const std::lock_guard<std::mutex> lock(l.mutex);
    if (l.started) return;
    l.started = true;
  }
  try {
    std::thread([&l] {
      (void)FcInit();
      markLoaded(l);
    }).detach();
  } catch (const std::system_error&) {
    markLoaded(l);  // no thread to spare: the first user loads it
  }
}

void PPAwaitFontConfiguration() {
  Loading& l = loading();
  if (l.loaded.load(std::memory_order_acquire)) return;
  std::unique_lock<std::mutex> lock(l.mutex);
  l.done.wait(lock, [&l] { return !l.started || l.loaded.load(std::memory_order_relaxed); });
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
