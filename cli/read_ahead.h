// A command's first document read on a thread of its own while the toolkit
// starts, for the command to take when it comes to read it.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/shared_text.h"

struct PPReadAheadResult {
  PPSharedText text;  // held as read
  std::string error;  // as PPReadDocument gives it; empty on success
};

// Starts reading `file` unless it is read as a stream (standard input, an
// open descriptor): once a process, for the first file only.
void PPStartReadingAhead(const std::string& file);

// What reading `file` ahead gave, waiting for it to end; nothing when `file`
// was not read ahead or was taken already. What the reading threw (out of
// memory) is thrown here.
std::optional<PPReadAheadResult> PPTakeReadAhead(const std::string& file);
