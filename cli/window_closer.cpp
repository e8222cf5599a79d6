/*
 * Checks every 50 ms for an active modal widget and closes it; unless the variable is exactly "1",
 * no timer is made.
 */
#include "cli/window_closer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

PPWindowCloser::PPWindowCloser() {
  const char* close = std::getenv("FOLIOSCOPE_CLOSE_WINDOWS");
  if (!close || std::strcmp(close, "1") != 0) return;
  timer_ = std::make_unique<QTimer>();
  timer_->setInterval(50);
  QObject::connect(timer_.get(), &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  timer_->start();
}

// Defined here because unique_ptr needs the complete QTimer to delete it.
PPWindowCloser::~PPWindowCloser() = default;
