#include "text/face_warmup.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "engine/standard_error_hold.h"
#include "engine/text_file.h"

namespace {

// Fontconfig loads a configuration for every thread that needs one before
// the first is in place, so the users wait for the one being loaded.
struct Loading {
  std::mutex mutex;
  std::condition_variable done;
  bool started = false;
  std::atomic<bool> loaded{false};
  std::string trouble;  // set before `loaded`, unchanged after
};
Loading& loading() {
  static Loading* l = new Loading;  // the loading thread may outlive main
  return *l;
}

// Loads the configuration and its fonts; gives what keeps them from giving
// a face, as PPFontConfigurationTrouble() tells it.
std::string loadConfiguration() {
  const PPStandardErrorHold hold(&PPIsFontconfigChatter);
  errno = 0;
  const bool loaded = FcInit();
  const int error = errno;  // the last failure of this thread's loading
  if (!loaded) {
    // An empty configuration stands in, so that no later call loads (and
    // complains) again.
    if (FcConfig* none = FcConfigCreate()) {
      FcConfigSetCurrent(none);
      FcConfigDestroy(none);
    }
  }
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  if (fonts && fonts->nfont > 0) return {};
  if (error == EMFILE || error == ENFILE)
    return "fontconfig cannot open its files (" + PPErrnoText(error) + ")";
  return "fontconfig knows no fonts";
}

void load(Loading& l) {
  std::string trouble = loadConfiguration();
  const std::lock_guard<std::mutex> lock(l.mutex);
  l.trouble = std::move(trouble);
  l.loaded.store(true, std::memory_order_release);
  l.done.notify_all();
}

}  // namespace

bool PPIsFontconfigChatter(std::string_view line) {
  return line.rfind("Fontconfig ", 0) == 0 || line.rfind("Fontconfig:", 0) == 0;
}

void PPStartLoadingFontConfiguration() {
  Loading& l = loading();
  {
    const std::lock_guard<std::mutex> lock(l.mutex);
    if (l.started) return;
    l.started = true;
  }
  try {
    std::thread([&l] { load(l); }).detach();
  } catch (const std::system_error&) {
    load(l);  // no thread to spare: loaded here
  }
}

void PPAwaitFontConfiguration() {
  Loading& l = loading();
  if (l.loaded.load(std::memory_order_acquire)) return;
  std::unique_lock<std::mutex> lock(l.mutex);
  if (!l.started) {
    l.started = true;
    lock.unlock();
    load(l);
    return;
  }
  l.done.wait(lock, [&l] { return l.loaded.load(std::memory_order_relaxed); });
}

std::string PPFontConfigurationTrouble() {
  PPAwaitFontConfiguration();
  return loading().trouble;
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
