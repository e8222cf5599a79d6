#include "dialogs/application.h"

#include <QApplication>
#include <cstdlib>

namespace {

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

bool PPDisplayNamed() {
  return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("QT_QPA_PLATFORM");
}

void PPEnsureApplication(bool offscreenWithoutDisplay, const std::vector<std::string>& arguments) {
  if (QCoreApplication::instance()) return;
  if (offscreenWithoutDisplay && !PPDisplayNamed()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The toolkit keeps the argument count and vector as long as the
  // application lives, so they live as long as it does.
  static std::vector<std::string> kept;
  static std::vector<char*> argv;
  static int argc = 0;
  kept = arguments;
  argv.clear();
  for (std::string& a : kept) argv.push_back(a.data());
  argv.push_back(nullptr);
  argc = static_cast<int>(kept.size());
  static QApplication app(argc, argv.data());
  QApplication::setApplicationName("folioscope");
}
