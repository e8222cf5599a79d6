// PNG files read with libpng a row at a time, so that a picture far larger
// than it is shown at is shrunk as it is decoded and never held whole.
#pragma once

#include <QImage>
#include <QIODevice>
#include <QSize>

struct PPPngHeader {
  QSize size;
  bool interlaced = false;
};

// The header of the PNG file at the device's current position; false when
// the bytes there are not a PNG header libpng accepts. Reads part of the
// device; the caller seeks back.
bool PPReadPngHeader(QIODevice& device, PPPngHeader& header);

// The non-interlaced PNG file at the device's current position, shrunk to
// `target` (no larger than its own size on either side) by averaging the
// pixels that fall in each target pixel, transparent areas white. Null for a
// file that is not such a PNG or that is corrupt or cut short anywhere in
// its image data, and when `target` can't be allocated.
QImage PPReadPngShrunk(QIODevice& device, QSize target);
