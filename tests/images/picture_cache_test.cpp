// Pictures kept between runs: read again from the cache while their file
// stays the same, read anew once it changes, and read from their file
// whatever becomes of the cache.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/disk_cache.h"
#include "images/image_reading.h"
#include "images/picture_cache.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::size_t entries(const fs::path& folder) {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
    ++n;
  return n;
}

class PictureCache : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CACHE_HOME", (scratch_ / "cache").c_str(), 1);
    picture_ = (scratch_ / "logo.png").string();
    save(qRgb(200, 30, 30));
  }
  // The picture file, 40 x 20 of one colour, written anew with a time of
  // its own.
  void save(QRgb colour) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(picture_), "PNG"));
    static long when = 1700000000;
    const utimbuf times{when, when};
    when += 10;
    ASSERT_EQ(utime(picture_.c_str(), &times), 0);
  }
  fs::path folder() const { return fs::path(PPCacheFolder("pictures")); }

  support::ScratchFolder scratch_;
  std::string picture_;
};

TEST_F(PictureCache, APictureIsReadFromTheCacheWhileItsFileStaysTheSame) {
  const QImage first = PPReadImageFile(picture_, 300, 300, QSize(100, 100));
  ASSERT_FALSE(first.isNull());
  ASSERT_EQ(entries(folder()), 1u);
  // What the cache holds is what a second read gives: its pixels changed
  // there show.
  struct stat st {};
  ASSERT_EQ(stat(picture_.c_str(), &st), 0);
  const std::string key = PPPictureKey(picture_, st, 300, 300, QSize(100, 100));
  QImage kept;
  QSize natural;
  ASSERT_TRUE(PPFindCachedPicture(key, kept, natural));
  EXPECT_EQ(kept, first);
  EXPECT_EQ(natural, QSize(40, 20));
  EXPECT_EQ(kept.dotsPerMeterX(), first.dotsPerMeterX());
  kept.fill(qRgb(1, 2, 3));
  PPCachePicture(key, kept, natural);
  EXPECT_EQ(PPReadImageFile(picture_, 300, 300, QSize(100, 100)).pixel(5, 5), qRgb(1, 2, 3));

  // Another resolution or fit is another picture.
  EXPECT_EQ(PPReadImageFile(picture_, 96, 96, QSize(100, 100)).pixel(5, 5), qRgb(200, 30, 30));
  EXPECT_EQ(entries(folder()), 2u);

  // A changed file is read anew.
  save(qRgb(30, 200, 30));
  EXPECT_EQ(PPReadImageFile(picture_, 300, 300, QSize(100, 100)).pixel(5, 5), qRgb(30, 200, 30));
}

TEST_F(PictureCache, ABrokenOrMissingCacheOnlyCostsTheDecoding) {
  ASSERT_FALSE(PPReadImageFile(picture_, 300, 300, QSize(100, 100)).isNull());
  ASSERT_EQ(entries(folder()), 1u);
  // Cut short, the entry is not found; the file gives the picture, and the
  // entry is written whole again.
  const fs::path entry = fs::directory_iterator(folder())->path();
  fs::resize_file(entry, fs::file_size(entry) / 2);
  QImage read = PPReadImageFile(picture_, 300, 300, QSize(100, 100));
  ASSERT_EQ(read.size(), QSize(40, 20));
  EXPECT_EQ(read.pixel(39, 19), qRgb(200, 30, 30));
  EXPECT_GT(fs::file_size(entry), 40u * 20 * 4);
  // No folder can be made where a file stands.
  std::ofstream(scratch_ / "blocked") << "a file";
  setenv("XDG_CACHE_HOME", (scratch_ / "blocked").c_str(), 1);
  EXPECT_EQ(PPReadImageFile(picture_, 300, 300, QSize(100, 100)).pixel(5, 5), qRgb(200, 30, 30));
  // Nor does a relative cache folder count.
  setenv("XDG_CACHE_HOME", "relative", 1);
  setenv("HOME", (scratch_ / "home").c_str(), 1);
  EXPECT_EQ(PPCacheFolder("pictures"), (scratch_ / "home/.cache/folioscope/pictures").string());
}

// The files of the folder.
std::set<fs::path> filesOf(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.insert(e.path());
  return files;
}

// Writes the entry and dates its new file at `when`, the times of files
// written at once being alike.
fs::path writeDated(const std::string& key, long when) {
  const fs::path folder = PPCacheFolder("kind");
  std::error_code ec;
  std::set<fs::path> before;
  if (fs::exists(folder, ec)) before = filesOf(folder);
  PPWriteCacheEntry("kind", key, "payload of " + key, 3);
  for (const fs::path& f : filesOf(folder)) {
    if (before.count(f)) continue;
    const utimbuf times{when, when};
    EXPECT_EQ(utime(f.c_str(), &times), 0);
    return f;
  }
  ADD_FAILURE() << "no new entry for " << key;
  return {};
}

TEST(DiskCache, AnEntryIsFoundByItsWholeKeyAndTheOldestGo) {
  const support::ScratchFolder scratch;
  setenv("XDG_CACHE_HOME", scratch.path().c_str(), 1);
  const fs::path one = writeDated("key one", 1700000000);
  std::string payload;
  ASSERT_TRUE(PPReadCacheEntry("kind", "key one", payload));
  EXPECT_EQ(payload, "payload of key one");
  EXPECT_FALSE(PPReadCacheEntry("kind", "key two", payload));
  EXPECT_FALSE(PPReadCacheEntry("other", "key one", payload));
  // An entry under another key's name is not that key's.
  const fs::path two = writeDated("key two", 1700000001);
  fs::copy_file(one, two, fs::copy_options::overwrite_existing);
  const utimbuf dated{1700000001, 1700000001};
  ASSERT_EQ(utime(two.c_str(), &dated), 0);
  EXPECT_FALSE(PPReadCacheEntry("kind", "key two", payload));
  // Beyond three, the least recently written go.
  for (long k = 3; k <= 5; ++k) writeDated("key " + std::to_string(k), 1700000000 + k);
  EXPECT_EQ(entries(PPCacheFolder("kind")), 3u);
  EXPECT_FALSE(PPReadCacheEntry("kind", "key one", payload));
  for (const char* key : {"key 3", "key 4", "key 5"})
    EXPECT_TRUE(PPReadCacheEntry("kind", key, payload)) << key;
}

}  // namespace
