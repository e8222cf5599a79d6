// Compressed images kept between runs: the same bytes as compressing them
// again, found by their pixels alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/disk_cache.h"
#include "pdf/image_cache.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::size_t entries() {
  std::error_code ec;
  std::size_t n = 0;
  // A folder that does not exist yet sets `ec`, which ends the loop at once and gives 0.
  for (auto it = fs::directory_iterator(PPCacheFolder("images"), ec);
       !ec && it != fs::directory_iterator(); ++it)
    ++n;
  return n;
}

// Pixels of a 300 x 200 picture that compress to something, shifted by `seed`.
std::string pixels(std::size_t count, int seed) {
  std::string p(count, '\0');
  // Adding `seed` moves each byte by the same amount, modulo 256: byte 600 is 4200 + 1 = 4201,
  // kept as 105, and with seed 1 it is 106.
  for (std::size_t i = 0; i < count; ++i) p[i] = static_cast<char>((i * 7 + i / 600 + seed) & 0xFF);
  return p;
}

TEST(ImageCache, KeptImagesAreTheCompressedBytesOfTheSamePixels) {
  const support::ScratchFolder scratch;
  // Set before the first cache call, so the count starts from an empty folder and the user's own
  // cache is left alone.
  setenv("XDG_CACHE_HOME", scratch.path().c_str(), 1);
  constexpr uint32_t w = 300, h = 200;
  struct Case {
    std::string rgb, alpha;
  };
  const Case cases[] = {{pixels(w * h * 3, 0), ""},
                        {pixels(w * h * 3, 0), pixels(w * h, 5)},  // the same colours, masked
                        {pixels(w * h * 3, 1), ""}};
  std::size_t kept = 0;
  for (const Case& c : cases) {
    PPPdfImageData want, first, again;
    // Compressed without the cache, as the reference for both cached results.
    ASSERT_TRUE(PPPrepareRgbImage(w, h, c.rgb, c.alpha, want).ok());
    ASSERT_TRUE(PPPrepareRgbImageCached(w, h, c.rgb, c.alpha, first).ok());
    EXPECT_EQ(entries(), ++kept) << "each picture an entry of its own";
    ASSERT_TRUE(PPPrepareRgbImageCached(w, h, c.rgb, c.alpha, again).ok());
    // An unchanged count shows that the second call found the first one's entry.
    EXPECT_EQ(entries(), kept);
    for (const PPPdfImageData* got : {&first, &again}) {
      EXPECT_EQ(got->entries, want.entries);
      EXPECT_EQ(got->data, want.data);
      EXPECT_EQ(got->mask, want.mask);
      EXPECT_EQ(got->width, w);
      EXPECT_EQ(got->height, h);
    }
  }
  PPPdfImageData refused;
  // 5 bytes stand where 300 * 200 * 3 = 180,000 are needed.
  EXPECT_FALSE(PPPrepareRgbImageCached(w, h, "short", "", refused).ok());
}

}  // namespace
