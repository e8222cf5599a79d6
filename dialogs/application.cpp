/*
 * Makes the process's QApplication where none exists and sets up its translation, either for a
 * scope or once for the rest of the process.
 */
#include "dialogs/application.h"

#include <QApplication>
#include <cstdlib>

#include "dialogs/translation.h"

namespace {

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

bool PPDisplayNamed() {
  return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("QT_QPA_PLATFORM");
}

PPApplicationScope::PPApplicationScope(bool offscreenWithoutDisplay,
                                       std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {
  if (QCoreApplication::instance()) return;
  // Has to come before the QApplication, which reads the variable as it starts. The overwrite flag
  // matters where the variable is set but empty.
  if (offscreenWithoutDisplay && !PPDisplayNamed()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // argv_ points into the strings of arguments_, which must not change from here on.
  for (std::string& a : arguments_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  QApplication::setApplicationName("folioscope");
  PPTranslateApplication(true);
}

PPApplicationScope::~PPApplicationScope() = default;

void PPEnsureApplication(bool offscreenWithoutDisplay) {
  // A program's own application object keeps the program's choice of Qt's
  // translations; the preview's texts follow the user's language in it too.
  if (QCoreApplication::instance()) {
    PPTranslateApplication(false);
    return;
  }
  static PPApplicationScope application(offscreenWithoutDisplay);
}
