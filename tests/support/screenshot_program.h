// The frame of a program that draws one dialog into a PNG file,
// "NAME OUT.png": on the offscreen platform unless another is named.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "dialogs/dialog_handles.h"

// The window as it shows, written to `path`; false when that failed. On a
// window system the screen is taken where the window's frame lies, so that
// a window manager's frame shows too; offscreen the window alone.
inline bool SaveWindowImage(QWidget* window, const char* path) {
  QApplication::processEvents();
  QScreen* screen = window->screen();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && screen) {
    QThread::msleep(300);  // the window manager frames and the server paints
    QApplication::processEvents();
    const QRect frame = window->frameGeometry();
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .toImage()
        .save(path);
  }
  return window->grab().toImage().save(path);
}

// The dialog as it shows once the pending events are done.
inline bool SaveDialogImage(PPHandle dialog, const char* path) {
  return SaveWindowImage(PPWidget(dialog), path);
}

// Runs `open`, which shows a modal window and waits for it; once that window
// is up it is written to `path` and closed. False when none came up or the
// image was not written.
inline bool SaveModalImage(const char* path, const std::function<void()>& open) {
  bool saved = false, seen = false;
  auto* timer = new QTimer;
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    seen = true;
    saved = SaveWindowImage(modal, path);
    modal->close();
  });
  timer->start();
  open();
  delete timer;
  return seen && saved;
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
