// The frame of a program that draws one dialog into a PNG file,
// "NAME OUT.png": on the offscreen platform unless another is named.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "dialogs/dialog_handles.h"

// The dialog as it shows once the pending events are done, written to
// `path`; false when that failed.
inline bool SaveDialogImage(PPHandle dialog, const char* path) {
  QApplication::processEvents();
  return PPWidget(dialog)->grab().toImage().save(path);
}

// Checks the arguments and makes the application; `draw` is given the file
// to write and says whether it did. Gives the exit status.
inline int ScreenshotMain(int argc, char** argv, const std::function<bool(const char*)>& draw) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return draw(argv[1]) ? 0 : 1;
}
