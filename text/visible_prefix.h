// The part of a long line that can show within a width: what a page draws of
// a line that runs past its edge.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/text_font.h"

// The number of bytes from the line's start to lay out so that everything
// within `maxPoints` of its start shows: the whole line when it is short or
// is put into visual order (its visible part is then no prefix), else up to
// the end of the word, or of the 4 KB piece of a long word, that reaches
// past `maxPoints`.
std::size_t PPVisiblePrefix(const PPTextFont& font, std::string_view line, double maxPoints);
