// Memory bitmaps: 32-bit images at the screen's resolution.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "compose/draw_state.h"
#include "engine/graphics_objects.h"

class PPBitmap : private PPCountedObject {
 public:
  // A bitmap of at least 1 by 1 pixels, cleared to black; `dpi` is the
  // resolution text drawn on it is sized for.
  PPBitmap(int width, int height, int dpiX = 96, int dpiY = 96);
  explicit PPBitmap(QImage image);

  QImage& image() { return image_; }
  const QImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // The size of the picture the pixels came from: the file's, where it was
  // decoded smaller, else the pixels' own. Natural-size drawing is at it.
  QSize naturalSize() const { return natural_.isEmpty() ? image_.size() : natural_; }
  void setNaturalSize(QSize size) { natural_ = size; }

  // Pixels as one byte string: width and height as 32-bit little-endian
  // integers, then width x height words (blue in the lowest byte, then
  // green, red, and an unused top byte), row after row.
  std::string pixels() const;
  // Sets the pixels from such a string; false when its size doesn't match.
  bool setPixels(std::string_view data);

  PPDrawState drawState;

  // The bitmap without its last column and row, as the bands stretch it:
  // one image kept while the pixels stay the same, so that a printer
  // document embeds it once however many pages show it.
  const QImage& bandImage() const;

 private:
  QImage image_;
  QSize natural_;
  mutable QImage band_;
  mutable qint64 bandSource_ = 0;
};

using PPBitmapSlot = std::unique_ptr<PPBitmap>;
