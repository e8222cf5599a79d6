// The three page pictures (background, header, footer): decoded once from
// the record's file names into bitmaps, then lightened and/or grayed.
#pragma once

#include <QSize>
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

// Letter at 600 dpi: the paper in printer pixels while no printer's metrics
// are known.
constexpr QSize kPPImageFitWithoutPrinter(5100, 6600);

// The largest size a page picture is drawn at: the attached printer's paper
// in printer pixels (kPPImageFitWithoutPrinter while no printer's metrics
// are known), or the page at the preview's largest zoom where that is
// larger on a side.
QSize PPImageFit(const PPEngineState& engine, const PPComposeState& draw);

// Whether the pictures prepared last would be read at another size for the
// fit the engine and drawing state give now.
bool PPImagesWantRereading(const PPEngineState& engine, const PPComposeState& draw);

// Replaces the three bitmap slots (background, then footer, then header)
// with the record's pictures at their natural pixel size, or shrunk to the
// image fit where larger (see PPLoadImageBitmap); a name that gives
// no picture gets the 100 x 100 placeholder. Then tones header, footer and
// background where their flags ask for it. Pictures that `draw.imagePrefetch`
// decoded are taken from it, and it ends.
void PPPrepareImages(PPEngineState& engine, PPComposeState& draw);

// One picture file at its natural size, transparent areas white, or null
// when the name gives no picture (empty, wildcard, not a plain file, not
// decodable, too large to decode within the bound). A picture larger than
// `fit` on either side is read shrunk to fit within it, proportions kept:
// JPEG scaled while decoded, non-interlaced PNG averaged row by row as it
// is decoded, others decoded within the bound and then scaled. `natural`,
// when given, gets the size the file's header tells (empty when none).
PPBitmapSlot PPLoadImageBitmap(const std::string& fileName, int dpiX, int dpiY, QSize fit,
                               QSize* natural = nullptr);

// Lighten moves each channel 60 % of the way to white; gray takes the luma
// of the (lightened, unrounded) channels. Both off leaves the bitmap alone.
void PPApplyImageTone(PPBitmap& bitmap, bool lighten, bool gray);
