// The three page pictures (background, header, footer): decoded once from
// the record's file names into bitmaps, then lightened and/or grayed.
#pragma once

#include <QSize>
#include <cstdint>
#include <string>
#include <string_view>

#include "compose/bitmap.h"
#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "images/image_reading.h"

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

// The picture files of the record: all three, or in a quiet run (which
// prints without showing its dialog) those its pages show, the others
// empty.
struct PPRecordPictures {
  std::string_view background, footer, header;
};
PPRecordPictures PPRecordPicturesOf(const PPSettings& s);

// Replaces the three bitmap slots (background, then footer, then header)
// with the record's pictures at their natural pixel size, or shrunk to the
// image fit where larger (see PPLoadImageBitmap); a name that gives
// no picture gets the 100 x 100 placeholder. Then tones header, footer and
// background where their flags ask for it. Pictures that `draw.imagePrefetch`
// decoded are taken from it, and it ends.
void PPPrepareImages(PPEngineState& engine, PPComposeState& draw);

// One picture file as a bitmap, as PPReadImageFile reads it, or null when
// the name gives no picture.
PPBitmapSlot PPLoadImageBitmap(const std::string& fileName, int dpiX, int dpiY, QSize fit,
                               QSize* natural = nullptr);

// The bitmap's pixels toned as PPApplyImageTone tones an image.
void PPApplyImageTone(PPBitmap& bitmap, bool lighten, bool gray);
