// The three page pictures (background, header, footer): decoded once from
// the record's file names into bitmaps, then lightened and/or grayed.
#pragma once

#include <cstdint>
#include <string>

#include "compose/bitmap.h"
#include "compose/compose_state.h"
#include "engine/engine_state.h"

// Largest picture kept: 100 million pixels and 30000 pixels a side. A larger
// one is read scaled down to the largest eighth of its size (7/8 to 1/8)
// that fits, where its decoder can scale while decoding (JPEG); otherwise
// only when decoding it whole stays within the bound's pixels, else it gives
// no picture. No decoder allocates beyond the bound.
constexpr int64_t kPPMaxImagePixels = 100'000'000;
constexpr int kPPMaxImageSide = 30000;

// Replaces the three bitmap slots (background, then footer, then header)
// with the record's pictures at their natural pixel size; a name that gives
// no picture gets the 100 x 100 placeholder. Then tones header, footer and
// background where their flags ask for it. Pictures that `draw.imagePrefetch`
// decoded are taken from it, and it ends.
void PPPrepareImages(PPEngineState& engine, PPComposeState& draw);

// One picture file at its natural size, transparent areas white, or null
// when the name gives no picture (empty, wildcard, not a plain file, not
// decodable, too large to decode within the bound).
PPBitmapSlot PPLoadImageBitmap(const std::string& fileName, int dpiX, int dpiY);

// Lighten moves each channel 60 % of the way to white; gray takes the luma
// of the (lightened, unrounded) channels. Both off leaves the bitmap alone.
void PPApplyImageTone(PPBitmap& bitmap, bool lighten, bool gray);
