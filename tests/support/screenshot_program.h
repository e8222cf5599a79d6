// The frame of a program that draws one dialog into a PNG file,
// "NAME [--dark] [--scale N] ... OUT.png": on the offscreen platform unless
// another is named.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_handles.h"
#include "dialogs/translation.h"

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

// A dark theme's colours, for the pictures of the dark look.
inline QPalette DarkScreenshotPalette() {
  const QColor window(0x35, 0x35, 0x35), text(0xEE, 0xEE, 0xEC), base(0x2D, 0x2D, 0x2D),
      button(0x3C, 0x3C, 0x3C), highlight(0x35, 0x84, 0xE4), grey(0x91, 0x91, 0x8F);
  QPalette p(button, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::PlaceholderText, grey);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, grey);
  return p;
}

// Reads the options (--dark: the dark theme's colours; --scale N: N device
// pixels a pixel), makes the application and gives `draw` the other
// words: `words` of them, the last the PNG file to write. Gives the exit
// status.
inline int ScreenshotMain(int argc, char** argv, const char* usage, int words,
                          const std::function<bool(const std::vector<std::string>&)>& draw) {
  bool dark = false;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dark") {
      dark = true;
    } else if (arg == "--scale" && i + 1 < argc) {
      setenv("QT_SCALE_FACTOR", argv[++i], 1);
    } else {
      rest.push_back(arg);
    }
  }
  if (static_cast<int>(rest.size()) != words) {
    std::fprintf(stderr, "usage: %s [--dark] [--scale N] %s\n", argv[0], usage);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  PPTranslateApplication(true);  // in the user's language, as the program shows it
  if (dark) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkScreenshotPalette());
  }
  return draw(rest) ? 0 : 1;
}
