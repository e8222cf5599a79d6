/*
 * Puts a disk cache in front of the compression of RGB images. The pixels are checked first, then
 * a key is made from the size and the hashes of colour and alpha; a hit rebuilds the image from
 * the stored bytes, a miss compresses it and stores the result. The cache only saves work: when
 * memory runs out around it, the image is compressed without it or goes unstored.
 */
#include "pdf/image_cache.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/disk_cache.h"

namespace {

constexpr const char* kKind = "images";
constexpr std::size_t kMostImages = 64;

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// A 64-bit hash of the bytes for each multiplier; two of them name the
// pixels, so that other pixels taking their place is beyond chance.
uint64_t hashOf(std::string_view bytes, uint64_t k) {
  // Empty bytes hash to 0 under either multiplier, which is how a missing alpha shows in the key.
  uint64_t h = bytes.size() * k;
  std::size_t n = bytes.size();
  const char* p = bytes.data();
  for (; n >= 8; p += 8, n -= 8) h = (h ^ load8(p)) * k + (h >> 29);
  for (; n > 0; ++p, --n) h = (h ^ static_cast<unsigned char>(*p)) * k + (h >> 29);
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

std::string keyOf(uint32_t width, uint32_t height, std::string_view rgb, std::string_view alpha) {
  std::string key = "rgb " + std::to_string(width) + "x" + std::to_string(height);
  for (std::string_view part : {rgb, alpha})
    for (uint64_t k : {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full})
      key += ' ' + std::to_string(hashOf(part, k));
  return key;
}

}  // namespace

namespace {

// The image cached for the key, if any.
bool findImage(const std::string& key, uint32_t width, uint32_t height, bool masked,
               PPPdfImageData& image) {
  // The payload: the data's length (eight bytes), the data, the mask.
  std::string payload;
  uint64_t length = 0;
  if (!PPReadCacheEntry(kKind, key, payload) || payload.size() < sizeof length) return false;
  std::memcpy(&length, payload.data(), sizeof length);
  const uint64_t rest = payload.size() - sizeof length;
  // Bytes may be left over after the data only when a mask is wanted: of 100 bytes, a length of
  // 100 fits an image without alpha, 80 one with a 20-byte mask.
  if (length > rest || (length < rest) != masked) return false;
  image = PPPdfImageData{};
  image.width = width;
  image.height = height;
  // Made anew, not stored, so cached bytes must suit the current entries: a change of encoding
  // needs a change of key.
  image.entries = PPRgbImageEntries(width, height);
  image.data = payload.substr(sizeof length, length);
  image.mask = payload.substr(sizeof length + length);
  return true;
}

void keepImage(const std::string& key, const PPPdfImageData& image) {
  const uint64_t length = image.data.size();
  std::string payload(reinterpret_cast<const char*>(&length), sizeof length);
  payload += image.data;
  payload += image.mask;
  PPWriteCacheEntry(kKind, key, payload, kMostImages);
}

}  // namespace

PPStatus PPPrepareRgbImageCached(uint32_t width, uint32_t height, std::string_view rgb,
                                 std::string_view alpha, PPPdfImageData& image) {
  if (PPStatus status = PPCheckRgbImage(width, height, rgb, alpha); !status.ok()) return status;
  std::string key;
  try {
    key = keyOf(width, height, rgb, alpha);
    if (findImage(key, width, height, !alpha.empty(), image)) return {};
  } catch (const std::bad_alloc&) {
    key.clear();  // compressed without the cache
  }
  // Starts image afresh, even when a lookup that ran out of memory left it half filled.
  if (PPStatus status = PPPrepareRgbImage(width, height, rgb, alpha, image); !status.ok())
    return status;
  try {
    if (!key.empty()) keepImage(key, image);
  } catch (const std::bad_alloc&) {
  }
  return {};
}
