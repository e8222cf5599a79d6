// The application object of the process, for the command line and for
// programs that embed the preview without one of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;

// Whether a display is named: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// set and not empty.
bool PPDisplayNamed();

// Makes the application object, named "folioscope", when the process has
// none, in the user's language (PPTranslateApplication), and ends it with
// the scope, so that it goes before the toolkit's own statics at exit. With
// `offscreenWithoutDisplay` and no display named, it runs on the offscreen
// platform. `arguments` is the command line it is given, the program first.
class PPApplicationScope {
 public:
  explicit PPApplicationScope(bool offscreenWithoutDisplay,
                              std::vector<std::string> arguments = {"folioscope"});
  ~PPApplicationScope();
  PPApplicationScope(const PPApplicationScope&) = delete;
  PPApplicationScope& operator=(const PPApplicationScope&) = delete;

 private:
  // The toolkit keeps the argument count and vector while the object lives.
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> app_;
};

// For a program that embeds the preview: the application object made once,
// when there is none, and kept for the rest of the process. One the program
// made itself gets the preview's translation for the user's language.
void PPEnsureApplication(bool offscreenWithoutDisplay);
