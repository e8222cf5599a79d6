// What every fuzz target shares: the application object on the offscreen
// platform, made once, and a private folder for the files a run writes.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A folder of this process's own under the temporary folder, made once and
// removed with what it holds when the process exits (a crash leaves it).
class PPFuzzScratch {
 public:
  PPFuzzScratch() : owner_(getpid()) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/folioscope-fuzz-XXXXXX";
    if (!mkdtemp(path_.data())) std::abort();
  }
  ~PPFuzzScratch() {
    std::error_code ignored;
    if (getpid() == owner_) std::filesystem::remove_all(path_, ignored);
  }
  PPFuzzScratch(const PPFuzzScratch&) = delete;
  PPFuzzScratch& operator=(const PPFuzzScratch&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  pid_t owner_;
};

inline const std::string& PPFuzzFolder() {
  static const PPFuzzScratch folder;
  return folder.path();
}

// The application keeps argc and argv for its life; it gets its own, so
// that it never takes an option meant for the fuzzer. Its runtime folder is
// the private one, where none is given.
inline void PPFuzzStartApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", PPFuzzFolder().c_str(), 0);
  static int argc = 1;
  static char name[] = "fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}
