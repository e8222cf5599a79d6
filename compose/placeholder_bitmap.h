// The bitmap shown where an image can't be loaded.
#pragma once

#include "compose/compose_state.h"

// An orange bitmap crossed by two black diagonals, 5 pixels wide. It becomes
// the drawing target.
PPBitmapSlot PPMakePlaceholderBitmap(PPComposeState& draw, int width, int height);
