// The application object of the process, for the command line and for
// programs that embed the preview without one of their own.
#pragma once

#include <string>
#include <vector>

// Whether a display is named: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// set and not empty.
bool PPDisplayNamed();

// Makes the application object, named "folioscope", when the process has
// none; it is made once and kept until the process ends. With
// `offscreenWithoutDisplay` and no display named, it runs on the offscreen
// platform. `arguments` is the command line it is given, the program first.
void PPEnsureApplication(bool offscreenWithoutDisplay,
                         const std::vector<std::string>& arguments = {"folioscope"});
