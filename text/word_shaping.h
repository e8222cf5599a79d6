// Shaping one word: split into runs by face, direction and control bytes,
// each run shaped with HarfBuzz.
#pragma once

#include <hb.h>

#include <string_view>

#include "text/text_font.h"

PPShapedWord PPShapeWord(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer);

// PPShapeWord(font, word, buffer).advance, without keeping the glyphs.
// Thread-safe with a buffer of the calling thread's own.
int64_t PPWordAdvance(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer);
