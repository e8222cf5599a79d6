// For tests of the windowed commands through the program itself: with
// FOLIOSCOPE_CLOSE_WINDOWS=1 in the environment, every modal window (the
// preview, a message box) is closed as soon as it shows, as a user would
// close it. Without it, nothing happens.
#pragma once

#include <memory>

#include "engine/no_copy.h"

class QTimer;

class PPWindowCloser : private PPNoCopy {
 public:
  PPWindowCloser();
  ~PPWindowCloser();

 private:
  std::unique_ptr<QTimer> timer_;
};
