/*
 * Stores a picture as one cache entry: a fixed header, then its rows of 32-bit pixels from the top
 * without gaps. The key carries the file's identity and the reading parameters, so a changed file
 * or another fit simply misses. Finding checks an entry's length against its header before copying
 * any pixels.
 */
#include "images/picture_cache.h"

#include <cstdint>
#include <cstring>

#include "engine/disk_cache.h"

namespace {

constexpr const char* kKind = "pictures";
// Pictures kept, and the largest kept in bytes of pixels.
constexpr std::size_t kMostPictures = 64;
// A picture of 4096 by 4096 pixels takes exactly this much and is still kept.
constexpr int64_t kMostBytes = int64_t{64} << 20;

// The payload's fields before the rows, in the machine's byte order.
struct Header {
  int32_t width, height, naturalWidth, naturalHeight, dotsX, dotsY;
};

}  // namespace

std::string PPPictureKey(const std::string& file, const struct stat& st, int dpiX, int dpiY,
                         QSize fit) {
  std::string key = file;
  // The order and the line breaks are part of the key; changing either makes existing entries
  // miss.
  for (const int64_t n :
       {static_cast<int64_t>(st.st_dev), static_cast<int64_t>(st.st_ino),
        static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
        static_cast<int64_t>(st.st_mtim.tv_nsec), int64_t{dpiX}, int64_t{dpiY},
        int64_t{fit.width()}, int64_t{fit.height()}})
    key += '\n' + std::to_string(n);
  return key;
}

bool PPFindCachedPicture(const std::string& key, QImage& image, QSize& natural) {
  std::string bytes;
  if (!PPReadCacheEntry(kKind, key, bytes) || bytes.size() < sizeof(Header)) return false;
  Header h{};
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.width <= 0 || h.height <= 0) return false;
  const int64_t rowBytes = int64_t{h.width} * 4;
  // A truncated or overlong entry counts as a miss, which keeps the row copies below inside the
  // payload.
  if (static_cast<int64_t>(bytes.size() - sizeof h) != rowBytes * h.height) return false;
  QImage read(h.width, h.height, QImage::Format_RGB32);
  if (read.isNull()) return false;
  const char* rows = bytes.data() + sizeof h;
  for (int y = 0; y < h.height; ++y)
    std::memcpy(read.scanLine(y), rows + rowBytes * y, static_cast<std::size_t>(rowBytes));
  read.setDotsPerMeterX(h.dotsX);
  read.setDotsPerMeterY(h.dotsY);
  // The outputs are set only once everything has succeeded, so a miss leaves the caller's values
  // alone.
  image = std::move(read);
  natural = QSize(h.naturalWidth, h.naturalHeight);
  return true;
}

void PPCachePicture(const std::string& key, const QImage& image, QSize natural) {
  // Finding rebuilds entries as RGB32, so no other format may be stored.
  if (image.isNull() || image.format() != QImage::Format_RGB32) return;
  const int64_t rowBytes = int64_t{image.width()} * 4;
  if (rowBytes * image.height() > kMostBytes) return;
  const Header h{image.width(),    image.height(),         natural.width(),
                 natural.height(), image.dotsPerMeterX(), image.dotsPerMeterY()};
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.reserve(sizeof h + static_cast<std::size_t>(rowBytes * image.height()));
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                 static_cast<std::size_t>(rowBytes));
  PPWriteCacheEntry(kKind, key, bytes, kMostPictures);
}
