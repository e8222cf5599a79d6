// The libraries beneath the toolkit's image readers (libpng) write their
// complaints straight to standard error; their lines are dropped where
// images are decoded, while the program drops library chatter (see
// engine/standard_error_hold.h).
#pragma once

#include <string_view>

#include "engine/standard_error_hold.h"

// Around one decoding: standard error is held and, at the end, passed on
// but for the decoders' own lines.
class PPDecoderOutputScope {
 public:
  PPDecoderOutputScope();

 private:
  PPStandardErrorHold hold_;
};

// Whether a line on standard error is a decoder's own.
bool PPIsDecoderChatter(std::string_view line);
