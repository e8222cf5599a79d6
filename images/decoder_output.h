// Libraries beneath the toolkit's image readers (libpng) write their
// complaints straight to standard error, past the toolkit's message
// handler. A program that keeps standard error for its own lines drops them
// here, where images are decoded.
#pragma once

#include <string_view>

#include "engine/scoped_value.h"

// While it lives, the decoders' own lines are dropped from standard error.
class PPDecoderChatterDropped {
 public:
  PPDecoderChatterDropped();

 private:
  PPScopedValue<bool> dropped_;
};

// Around one decoding: when chatter is dropped, standard error is held in
// memory and, at the end, passed on but for the decoders' own lines.
// Otherwise it does nothing.
class PPDecoderOutputScope {
 public:
  PPDecoderOutputScope();
  ~PPDecoderOutputScope();
  PPDecoderOutputScope(const PPDecoderOutputScope&) = delete;
  PPDecoderOutputScope& operator=(const PPDecoderOutputScope&) = delete;

 private:
  int saved_ = -1;  // standard error as it was
  int held_ = -1;   // what was written to it meanwhile
};

// Whether a line on standard error is a decoder's own.
bool PPIsDecoderChatter(std::string_view line);
