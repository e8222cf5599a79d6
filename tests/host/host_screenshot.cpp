// Draws the host window at its first start into a PNG file:
// host_screenshot [--dark] [--scale N] OUT.png
#include <QTemporaryDir>

#include "host/host_main.h"
#include "support/screenshot_program.h"

int main(int argc, char** argv) {
  return ScreenshotMain(argc, argv, "OUT.png", 1, [](const std::vector<std::string>& words) {
    const char* out = words[0].c_str();
    QTemporaryDir folder;  // a first start, and nothing left behind
    if (!folder.isValid()) return false;
    HostPaths paths;
    paths.programFolder = folder.path().toStdString() + "/";
    paths.programName = "folioscope";
    paths.fallbackFolder = paths.programFolder;
    std::unique_ptr<HostState> host = HostOpenWindow(paths);
    const bool saved = SaveDialogImage(host->window, out);
    host.reset();
    return saved;
  });
}
