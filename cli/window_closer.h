// For tests of the windowed commands through the program itself: with
// FOLIOSCOPE_CLOSE_WINDOWS=1 in the environment, every modal window (the
// preview, a message box) is closed as soon as it shows, as a user would
// close it. Without it, nothing happens.
#pragma once

#include <memory>

class QTimer;

class PPWindowCloser {
 public:
  PPWindowCloser();
  ~PPWindowCloser();
  PPWindowCloser(const PPWindowCloser&) = delete;
  PPWindowCloser& operator=(const PPWindowCloser&) = delete;

 private:
  std::unique_ptr<QTimer> timer_;
};
