/*
 * Recognises libpng's lines by their prefix and hands that test to the hold.
 */
#include "images/decoder_output.h"

bool PPIsDecoderChatter(std::string_view line) {
  return line.rfind("libpng error:", 0) == 0 || line.rfind("libpng warning:", 0) == 0;
}

PPDecoderOutputScope::PPDecoderOutputScope() : hold_(&PPIsDecoderChatter) {}
