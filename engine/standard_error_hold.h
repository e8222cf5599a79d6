// Libraries beneath the program (libpng, fontconfig) write their complaints
// straight to standard error, past any message handler. A program that
// keeps standard error for its own lines holds standard error around their
// calls and drops their lines.
#pragma once

#include <string_view>

#include "engine/no_copy.h"

// Whether a line on standard error is a library's own.
using PPChatterTest = bool (*)(std::string_view line);

// While it lives, the holds below take effect; the program makes one first
// thing, before any thread starts. It keeps the two descriptors a hold needs,
// so that a hold never needs one it might not get. Without it (tests, a
// program that embeds the preview) the libraries' lines are left alone.
class PPLibraryChatterDropped : private PPNoCopy {
 public:
  PPLibraryChatterDropped();
  ~PPLibraryChatterDropped();
};

// Around a library call that may write to standard error: while one hold
// or more lives, what is written to standard error goes to memory; when the
// last ends, it is passed on but for the lines that the test of any of them
// takes for chatter. Thread-safe: the holds of several threads share the one
// redirection. Does nothing when chatter is not dropped.
class PPStandardErrorHold : private PPNoCopy {
 public:
  explicit PPStandardErrorHold(PPChatterTest chatter);
  ~PPStandardErrorHold();

 private:
  bool holding_ = false;
};

// Writes `text` on standard error as it was before any hold: the program's
// own lines go out at once, in order, and are never held or lost.
void PPWriteStandardError(std::string_view text);
