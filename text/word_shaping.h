// Shaping one word: split into runs by face, direction and control bytes,
// each run shaped with HarfBuzz.
#pragma once

#include <hb.h>

#include <cstdint>
#include <string_view>

#include "text/text_font.h"

PPShapedWordData PPShapeWord(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer);

// The word shaped in runs of one embedding level each, `levels` those of its
// bytes: runs at an odd level right to left (their brackets mirrored), the
// others left to right. A cluster takes the level of its first character.
PPShapedWordData PPShapeWordAtLevels(const PPTextFont& font, std::string_view word,
                                    const uint8_t* levels, hb_buffer_t* buffer);

// PPShapeWord(font, word, buffer).advance, without keeping the glyphs; a
// word of more than 8 KB is measured as pieces of that size joined at
// characters that do not attach to the one before, so that measuring it
// takes room in proportion to a piece. Thread-safe with a buffer of the
// calling thread's own.
int64_t PPWordAdvance(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer);
