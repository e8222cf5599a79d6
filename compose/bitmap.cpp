/*
 * Holds a picture as a Format_RGB32 image and copies its pixels out to, or in from, a byte string.
 * Both constructors settle that format, and the copying relies on its four bytes a pixel.
 */
#include "compose/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "images/resolution.h"

PPBitmap::PPBitmap(int width, int height, int dpiX, int dpiY)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  image_.fill(Qt::black);
  PPSetImageResolution(image_, std::max(1, dpiX), std::max(1, dpiY));
}

PPBitmap::PPBitmap(QImage image) : image_(std::move(image)) {
  if (image_.format() != QImage::Format_RGB32)
    image_ = image_.convertToFormat(QImage::Format_RGB32);
}

std::string PPBitmap::pixels() const {
  const int32_t w = image_.width(), h = image_.height();
  // Eight bytes for the two sizes, then four a pixel: a 2 by 3 bitmap gives 8 + 24 = 32.
  std::string data(8 + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, '\0');
  std::memcpy(&data[0], &w, 4);
  std::memcpy(&data[4], &h, 4);
  char* out = &data[8];
  for (int y = 0; y < h; ++y) {
    std::memcpy(out, image_.constScanLine(y), static_cast<std::size_t>(w) * 4);
    out += static_cast<std::size_t>(w) * 4;
  }
  return data;
}

bool PPBitmap::setPixels(std::string_view data) {
  const int32_t w = image_.width(), h = image_.height();
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  if (data.size() != 8 + row * static_cast<std::size_t>(h)) return false;
  int32_t dw, dh;
  std::memcpy(&dw, data.data(), 4);
  std::memcpy(&dh, data.data() + 4, 4);
  // Equal length isn't enough: 2 by 3 and 3 by 2 both take 32 bytes. No pixel has been changed up
  // to here.
  if (dw != w || dh != h) return false;
  const char* in = data.data() + 8;
  for (int y = 0; y < h; ++y, in += row) {
    auto* line = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    std::memcpy(line, in, row);
    for (int x = 0; x < w; ++x) line[x] |= 0xFF000000u;  // the top byte is not used
  }
  return true;
}

const QImage& PPBitmap::bandImage() const {
  // The cache key changes once the pixels are altered, so an outdated copy is remade here.
  if (band_.isNull() || bandSource_ != image_.cacheKey()) {
    band_ = image_.copy(0, 0, std::max(1, image_.width() - 1), std::max(1, image_.height() - 1));
    bandSource_ = image_.cacheKey();
  }
  return band_;
}
