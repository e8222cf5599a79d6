// The tones a page picture can be given: lightened, grayed, or both.
#pragma once

#include <QImage>

// Lighten moves each channel 60 % of the way to white; gray takes the luma
// of the (lightened, unrounded) channels. Both off leaves the image alone;
// otherwise it becomes an opaque 32-bit image.
void PPApplyImageTone(QImage& image, bool lighten, bool gray);
