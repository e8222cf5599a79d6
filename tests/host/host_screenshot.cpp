// Draws the host window at its first start into a PNG file:
// host_screenshot OUT.png
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "dialogs/dialog_handles.h"
#include "host/host_main.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QTemporaryDir folder;  // a first start, and nothing left behind
  if (!folder.isValid()) return 1;
  HostPaths paths;
  paths.programFolder = folder.path().toStdString() + "/";
  paths.programName = "folioscope";
  paths.fallbackFolder = paths.programFolder;
  std::unique_ptr<HostState> host = HostOpenWindow(paths);
  QApplication::processEvents();
  const bool saved = PPWidget(host->window)->grab().toImage().save(argv[1]);
  host.reset();
  return saved ? 0 : 1;
}
