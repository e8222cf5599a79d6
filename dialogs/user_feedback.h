// Beeps and the mouse pointer shown while the program works.
#pragma once

#include "engine/no_copy.h"
#include "engine/scoped_value.h"

void PPBeep();
// Beeps so far in this program run.
int PPBeepCount();

// The hourglass pointer over every window of the program while the scope
// lives; inner scopes keep it, and the arrow comes back when the outermost
// one ends.
class PPWaitPointerScope : private PPNoCopy {
 public:
  PPWaitPointerScope();
  ~PPWaitPointerScope();

 private:
  bool shows_;  // the outermost scope: it shows the pointer and takes it back
  PPScopedValue<bool> waiting_;
};
bool PPWaitPointerShown();
