// What every fuzz target shares: the application object on the offscreen
// platform, made once, and a private folder for the files a run writes.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

#include <unistd.h>

// The application keeps argc and argv for its life; it gets its own, so
// that it never takes an option meant for the fuzzer.
inline void PPFuzzStartApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// A folder of this process's own under the temporary folder, made once.
inline const std::string& PPFuzzFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/folioscope-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}
