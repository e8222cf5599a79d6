/*
 * Checks how page pictures get from a named file to the bitmaps that the page draws. The fixture
 * writes small files to a temporary folder, or bytes built here for headers that lie about their
 * size, and puts their names in the settings. PPPrepareImages then fills the background, footer
 * and header slots of the compose state, and the tests read size, resolution and single pixels
 * back. A name that yields no picture is expected to leave an orange placeholder with black in its
 * middle. The tone tests need no files and call PPApplyImageTone on a bitmap directly.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "compose/bitmap.h"
#include "compose/compose_state.h"
#include "compose/page_pictures.h"
#include "engine/engine_state.h"
#include "engine/graphics_objects.h"
#include "engine/settings.h"
#include "images/image_prefetch.h"

#include "support/picture_checks.h"

namespace {

// An empty slot counts as no placeholder, so the check also fails when preparation left nothing at
// all. Size alone would not tell the placeholder from a real 100 x 100 picture, hence the two
// samples: orange near the top and black at the centre.
bool isPlaceholder(const PPBitmapSlot& b) {
  return b && b->width() == 100 && b->height() == 100 && rgbAt(*b, 50, 10) == 0xFFA500u &&
         rgbAt(*b, 50, 50) == 0x000000u;
}

// A picture of one colour with a marker in its last pixel, so that its
// size and placement both show.
QImage marked(int w, int h, QRgb fill, QRgb marker) {
  // The marker sits at (w - 1, h - 1), so a picture that lost a row or column, or was shifted or
  // flipped, shows the fill colour there or fails the size check.
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  img.setPixel(w - 1, h - 1, marker);
  return img;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit from the low end. A reader may turn a
// chunk away over a wrong checksum before it looks at the claimed size, so the huge PNG needs
// right ones.
uint32_t crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    // The cast matters where char is signed: a byte such as 0x89 would otherwise be sign-extended
    // and flip the upper 24 bits too.
    crc ^= static_cast<uint8_t>(ch);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG numbers go highest byte first: 60000 is 0xEA60 and becomes 00 00 EA 60.
void putBE(QByteArray& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.append(static_cast<char>((v >> shift) & 0xFF));
}
// BMP and GIF numbers go lowest byte first, in a field of the given width: 60000 in two bytes
// becomes 60 EA. Higher bytes that do not fit the field are dropped.
void putLE(QByteArray& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
// Mixing up the two ranges makes the chunk invalid.
void pngChunk(QByteArray& out, const char* type, const QByteArray& data) {
  putBE(out, static_cast<uint32_t>(data.size()));
  const QByteArray body = QByteArray(type, 4) + data;
  out.append(body);
  putBE(out, crc32(body));
}

// Headers that claim 60000 x 60000 pixels, followed by far too little data.
QByteArray hugePng() {
  // Lengths are passed explicitly here and in the builders below, because many of these literals
  // hold zero bytes, at which a plain C string would end.
  QByteArray out("\x89PNG\r\n\x1a\n", 8), ihdr;
  putBE(ihdr, 60000);
  putBE(ihdr, 60000);
  ihdr.append("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  pngChunk(out, "IHDR", ihdr);
  pngChunk(out, "IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
  pngChunk(out, "IEND", {});
  return out;
}

// Nothing but headers: 14 bytes of file header and 40 of info header make the 54 that stands both
// as the file size and as the offset of the pixels. The resolution of 3780 pixels per metre is
// about 96 per inch.
QByteArray hugeBmp() {
  QByteArray out("BM", 2);
  putLE(out, 54, 4);
  putLE(out, 0, 4);
  putLE(out, 54, 4);
  putLE(out, 40, 4);
  putLE(out, 60000, 4);
  putLE(out, 60000, 4);
  putLE(out, 1, 2);
  putLE(out, 24, 2);
  putLE(out, 0, 4);
  putLE(out, 0, 4);
  putLE(out, 3780, 4);
  putLE(out, 3780, 4);
  putLE(out, 0, 4);
  putLE(out, 0, 4);
  return out;
}

// GIF keeps sizes in 16 bits, so 60000 still fits under 65535. The screen and the single image in
// it both make the same claim.
QByteArray hugeGif() {
  QByteArray out("GIF89a", 6);
  putLE(out, 60000, 2);
  putLE(out, 60000, 2);
  out.append("\x80\x00\x00", 3);               // a global table of two colours
  out.append("\x00\x00\x00\xff\xff\xff", 6);
  out.append("\x2c\x00\x00\x00\x00", 5);       // image descriptor at (0, 0)
  putLE(out, 60000, 2);
  putLE(out, 60000, 2);
  out.append("\x00\x02\x02\x4c\x01\x00\x3b", 7);
  return out;
}

// A real small JPEG whose frame header is made to claim 60000 x 60000.
QByteArray hugeJpeg() {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(qRgb(200, 40, 40));
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "JPEG");
  // After the two marker bytes come two bytes of segment length and one of sample precision, which
  // puts the height at offset 5 and the width at offset 7. Without such a frame header the result
  // is empty.
  const int sof = static_cast<int>(out.indexOf(QByteArray("\xff\xc0", 2)));
  if (sof < 0) return {};
  for (int at : {sof + 5, sof + 7}) {  // height, then width
    // JPEG stores these numbers high byte first, so 0xEA goes before 0x60.
    out[at] = static_cast<char>(60000 >> 8);
    out[at + 1] = static_cast<char>(60000 & 0xFF);
  }
  return out;
}

// Qt writes no GIF, so the test makes its own: a colour table led by red and
// blue, codes 3 bits wide and a clear code before each pair of pixels,
// so that the code table never grows.
QByteArray gifOf(const QImage& img) {
  QByteArray out("GIF89a", 6);
  putLE(out, static_cast<uint32_t>(img.width()), 2);
  putLE(out, static_cast<uint32_t>(img.height()), 2);
  out.append("\x81\x00\x00", 3);  // a global table of four colours
  out.append("\xff\x00\x00\x00\x00\xff\x00\x00\x00\x00\x00\x00", 12);
  out.append("\x2c\x00\x00\x00\x00", 5);
  putLE(out, static_cast<uint32_t>(img.width()), 2);
  putLE(out, static_cast<uint32_t>(img.height()), 2);
  out.append("\x00\x02", 2);  // no local table; minimum code size 2
  QByteArray codes;
  uint32_t bits = 0;
  int count = 0;
  // Packs 3-bit codes from the low end of each byte and emits a byte once eight bits are there. A
  // red and a blue pixel give the codes 4, 0, 1: 4 + (0 << 3) + (1 << 6) is 0x44, which goes out
  // as a byte, and one bit stays behind for the next code.
  auto putCode = [&](uint32_t code) {
    bits |= code << count;
    count += 3;
    while (count >= 8) {
      codes.append(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  int pixel = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x, ++pixel) {
      // A minimum code size of 2 makes 4 the clear code and 5 the end code, and starts codes at 3
      // bits. Clearing before each pair keeps the reader at that width; without it the reader's
      // table would grow and it would expect wider codes.
      if (pixel % 2 == 0) putCode(4);  // clear
      putCode(qBlue(img.pixel(x, y)) > 128 ? 1u : 0u);
    }
  putCode(5);  // end of information
  // The last bits rarely fill a byte; the rest of it stays zero.
  if (count > 0) codes.append(static_cast<char>(bits & 0xFF));
  // A GIF data block has a one-byte length, so it holds at most 255 bytes. The 25 x 25 picture
  // used below needs 625 pixel codes, 313 clears and one end code, which is 2817 bits or 353
  // bytes: a block of 255 and one of 98.
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    out.append(static_cast<char>(block.size()));
    out.append(block);
  }
  // A block of length zero closes the picture data, and the trailer byte closes the file.
  out.append("\x00\x3b", 2);
  return out;
}

// Each test gets its own folder and fresh states, so files and bitmaps do not carry over between
// tests. The helpers return full paths, ready to be passed to name().
class ImagePreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    run.settings = PPDefaultSettings({});
  }

  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
  // With no format given, Qt chooses one from the file's suffix; a name whose suffix says nothing
  // about the format must pass it.
  std::string save(const QImage& img, const char* name, const char* format = nullptr) {
    EXPECT_TRUE(img.save(dir.filePath(name), format)) << name;
    return path(name);
  }
  std::string write(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path(name);
  }
  // The order is background, footer, header. All three are set on each call, so a name from an
  // earlier round of a loop cannot linger.
  void name(const std::string& background, const std::string& footer, const std::string& header) {
    PPStoreText(run.settings.PPBGImageFile, background);
    PPStoreText(PPFooterBand(run.settings).Image, footer);
    PPStoreText(PPHeaderBand(run.settings).Image, header);
  }

  QTemporaryDir dir;
  PPEngineState run;
  PPComposeState draw;
};

struct ToneCase {
  QRgb in;
  bool lighten, gray;
  QRgb out;
};

// The expected values follow from 0.4 * c + 153 for lightening and 0.299 R + 0.587 G + 0.114 B for
// gray, rounded to the nearest number. For example 100 becomes 193, and pure green has a gray of
// 149.7, shown as 150.
TEST(ImageTone, ConvertsEveryPixelAsTheFormulaSays) {
  const ToneCase cases[] = {
      {qRgb(0, 0, 0), true, false, qRgb(153, 153, 153)},
      {qRgb(0, 0, 0), true, true, qRgb(153, 153, 153)},
      {qRgb(100, 100, 100), true, false, qRgb(193, 193, 193)},
      {qRgb(10, 200, 30), true, false, qRgb(157, 233, 165)},  // channels kept apart
      {qRgb(255, 0, 0), false, true, qRgb(76, 76, 76)},
      {qRgb(0, 255, 0), false, true, qRgb(150, 150, 150)},
      {qRgb(0, 0, 255), false, true, qRgb(29, 29, 29)},
      {qRgb(255, 255, 255), true, false, qRgb(255, 255, 255)},
      {qRgb(255, 255, 255), false, true, qRgb(255, 255, 255)},
      {qRgb(255, 255, 255), true, true, qRgb(255, 255, 255)},
      // Lightened green 96 is 191.4: the gray sum takes 191.4, not the 191
      // written by the lighten step (175.54 gives 176; 191 would give 175).
      {qRgb(0, 96, 0), true, true, qRgb(176, 176, 176)},
  };
  for (const ToneCase& c : cases) {
    PPBitmap b(7, 5);
    b.image().fill(c.in);
    PPApplyImageTone(b, c.lighten, c.gray);
    const QString in = QColor(c.in).name();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x)
        ASSERT_EQ(rgbAt(b, x, y), c.out & 0xFFFFFFu)
            << in.toStdString() << " lighten " << c.lighten << " gray " << c.gray << " at " << x
            << "," << y;
  }
}

// Red, green and blue vary in different ways over the bitmap, so any change of value or place
// shows when the whole pixel data is compared.
TEST(ImageTone, BothFlagsOffLeaveThePixelsUntouched) {
  PPBitmap b(16, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x) b.image().setPixel(x, y, qRgb(x * 16, y * 28, (x * y) % 256));
  const std::string before = b.pixels();
  PPApplyImageTone(b, false, false);
  EXPECT_EQ(b.pixels(), before);
}

TEST_F(ImagePreparation, MissingHeaderGivesPlaceholderWhileTheOthersLoadAtNaturalSize) {
  name(save(marked(37, 23, qRgb(10, 120, 200), qRgb(250, 250, 0)), "bg.png"),
       save(marked(41, 19, qRgb(200, 40, 40), qRgb(0, 0, 0)), "foot.bmp"), path("none.png"));
  PPPrepareImages(run, draw);
  ASSERT_TRUE(draw.PPBackgroundBitmap && draw.PPFooterBitmap);
  EXPECT_EQ(draw.PPBackgroundBitmap->image().size(), QSize(37, 23));
  EXPECT_EQ(rgbAt(*draw.PPBackgroundBitmap, 0, 0), 0x0A78C8u);
  EXPECT_EQ(rgbAt(*draw.PPBackgroundBitmap, 36, 22), 0xFAFA00u);
  EXPECT_EQ(draw.PPFooterBitmap->image().size(), QSize(41, 19));
  EXPECT_EQ(rgbAt(*draw.PPFooterBitmap, 40, 18), 0x000000u);
  EXPECT_EQ(rgbAt(*draw.PPFooterBitmap, 39, 18), 0xC82828u);
  EXPECT_TRUE(isPlaceholder(draw.PPHeaderBitmap));
}

// Red above and blue below show that rows are not upside down. The four sizes all differ, so a
// bitmap left from the round before would fail, and the two resolutions differ so that swapped
// axes show. JPEG is lossy and gets a tolerance.
TEST_F(ImagePreparation, EachFormatLoadsAtItsNaturalSizeAndTheScreenResolution) {
  struct Case {
    const char* file;
    const char* format;
    QSize size;
    int tolerance;
  };
  draw.PPScreenPPIx = 120;
  draw.PPScreenPPIy = 144;
  for (const Case& c : {Case{"a.png", "PNG", {33, 12}, 0}, Case{"a.bmp", "BMP", {12, 33}, 0},
                        Case{"a.jpg", "JPEG", {64, 48}, 6}, Case{"a.gif", nullptr, {25, 25}, 0}}) {
    QImage img(c.size, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    for (int x = 0; x < c.size.width(); ++x)
      for (int y = c.size.height() / 2; y < c.size.height(); ++y) img.setPixel(x, y, qRgb(0, 0, 255));
    name(c.format ? save(img, c.file, c.format) : write(c.file, gifOf(img)), "", "");
    PPPrepareImages(run, draw);
    const PPBitmapSlot& b = draw.PPBackgroundBitmap;
    ASSERT_TRUE(b) << c.file;
    EXPECT_EQ(b->image().size(), c.size) << c.file;
    EXPECT_TRUE(similar(rgbAt(*b, 1, 1), 0xFF0000u, c.tolerance)) << c.file;
    EXPECT_TRUE(similar(rgbAt(*b, c.size.width() - 2, c.size.height() - 2), 0x0000FFu, c.tolerance))
        << c.file;
    // Qt keeps resolution in dots per metre: 120 per inch is 4724 and 144 per inch is 5669.
    EXPECT_EQ(b->image().dotsPerMeterX(), qRound(120 / 0.0254)) << c.file;
    EXPECT_EQ(b->image().dotsPerMeterY(), qRound(144 / 0.0254)) << c.file;
  }
}

TEST_F(ImagePreparation, NamesThatGiveNoPictureGetPlaceholders) {
  const QImage good = marked(20, 20, qRgb(0, 128, 0), qRgb(0, 0, 0));
  save(good, "wild?.png", "PNG");  // real files: only the wildcard turns them away
  save(good, "wild*.png", "PNG");
  QByteArray truncated;
  {
    const std::string full = save(good, "full.png", "PNG");
    QFile f(QString::fromStdString(full));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Sixty bytes keep the PNG signature and size header, 8 + 25 bytes, but not the end of the
    // file, so the size can be read while the picture is incomplete.
    truncated = f.read(60);
  }
  QByteArray noise(3000, '\0');
  for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 73 + 11) % 251);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  const std::vector<std::string> names = {
      "",
      path("missing.png"),
      path("folder.png"),
      path("wild?.png"),
      path("wild*.png"),
      path("wild?.png").substr(0, path("wild?.png").size() - 5) + "*",
      write("noise.png", noise),
      write("empty.jpg", {}),
      write("cut.png", truncated),
      "/dev/zero",
  };
  // The bad name goes to two slots at once and a good file to the third, so one failure must not
  // stop the pictures prepared after it.
  for (const std::string& n : names) {
    name(n, n, path("full.png"));
    PPPrepareImages(run, draw);
    EXPECT_TRUE(isPlaceholder(draw.PPBackgroundBitmap)) << "'" << n << "'";
    EXPECT_TRUE(isPlaceholder(draw.PPFooterBitmap)) << "'" << n << "'";
    ASSERT_TRUE(draw.PPHeaderBitmap);
    EXPECT_EQ(draw.PPHeaderBitmap->image().size(), QSize(20, 20)) << "the good one still loads";
  }
}

TEST_F(ImagePreparation, RelativeNameIsTakenFromTheCurrentFolder) {
  save(marked(9, 7, qRgb(1, 2, 3), qRgb(4, 5, 6)), "here.png");
  // The current folder belongs to the whole process. It is put back before the assertions, since a
  // failing ASSERT leaves the test at once and later tests would run in a folder that is gone.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  name("here.png", "./here.png", "none.png");
  PPPrepareImages(run, draw);
  QDir::setCurrent(previous);
  ASSERT_TRUE(draw.PPBackgroundBitmap && draw.PPFooterBitmap);
  EXPECT_EQ(draw.PPBackgroundBitmap->image().size(), QSize(9, 7));
  EXPECT_EQ(draw.PPFooterBitmap->image().size(), QSize(9, 7));
  EXPECT_TRUE(isPlaceholder(draw.PPHeaderBitmap));
}

TEST_F(ImagePreparation, TransparentAreasComeOutWhite) {
  QImage img(30, 10, QImage::Format_ARGB32);
  // The transparent third is red under its zero alpha, so merely dropping the alpha would show
  // red, not white. Black at alpha 128 over white leaves 255 - 128 = 127, which is 0x7F.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x)
      img.setPixel(x, y, x < 10 ? qRgba(255, 0, 0, 0) : x < 20 ? qRgba(0, 0, 0, 128)
                                                               : qRgba(0, 0, 255, 255));
  name(save(img, "alpha.png", "PNG"), "", "");
  PPPrepareImages(run, draw);
  const PPBitmap& b = *draw.PPBackgroundBitmap;
  EXPECT_EQ(rgbAt(b, 5, 5), 0xFFFFFFu) << "transparent";
  EXPECT_TRUE(similar(rgbAt(b, 15, 5), 0x7F7F7Fu, 2)) << "half black over white";
  EXPECT_EQ(rgbAt(b, 25, 5), 0x0000FFu) << "opaque";
}

TEST_F(ImagePreparation, ClaimedHugeSizesAreNeverAllocatedWhole) {
  struct Case {
    const char* file;
    QByteArray bytes;
  };
  // The peak only ever rises, so one reading before the loop and one after it cover all four
  // files.
  const long before = peakVirtualKilobytes();
  for (const Case& c : {Case{"huge.png", hugePng()}, Case{"huge.bmp", hugeBmp()},
                        Case{"huge.gif", hugeGif()}, Case{"huge.jpg", hugeJpeg()}}) {
    name(write(c.file, c.bytes), "", "");
    PPPrepareImages(run, draw);
    const PPBitmapSlot& b = draw.PPBackgroundBitmap;
    ASSERT_TRUE(b) << c.file;
    // Either outcome will do: a placeholder, or a picture scaled to within the bounds. The product
    // is taken in 64 bits because 60000 x 60000 is 3.6 billion, more than an int holds.
    EXPECT_TRUE(isPlaceholder(b) || (b->width() <= kPPMaxImageSide &&
                                     b->height() <= kPPMaxImageSide &&
                                     int64_t{b->width()} * b->height() <= kPPMaxImagePixels))
        << c.file << " " << b->width() << " x " << b->height();
  }
  // Whole, one of them would take 14 GB; the bound allows 0.4 GB.
  EXPECT_LT(peakVirtualKilobytes() - before, 1L << 20) << "kilobytes";
}

TEST_F(ImagePreparation, PictureAboveTheReadersDefaultLimitLoadsWhole) {
  // 6000 x 6000 at 32 bits is 144 MB, more than Qt's readers take by default.
  QImage big(6000, 6000, QImage::Format_RGB32);
  big.fill(qRgb(30, 60, 90));
  // The white square starts at 5984 = 374 x 16, so it fills a whole 16 x 16 JPEG block and the
  // compression does not blur it into its surroundings. The sample at 5992 lies in its middle.
  for (int y = 5984; y < 6000; ++y)
    for (int x = 5984; x < 6000; ++x) big.setPixel(x, y, qRgb(255, 255, 255));
  name(save(big, "big.jpg", "JPEG"), "", "");
  // Frees the 144 MB source before the picture is read back.
  big = QImage();
  // Letter at 720 dpi, so that the picture is within the fit and read whole.
  run.printerMetrics.PPPrinterPaperW = 6120;
  run.printerMetrics.PPPrinterPaperH = 7920;
  const int limit = QImageReader::allocationLimit();
  PPPrepareImages(run, draw);
  EXPECT_EQ(QImageReader::allocationLimit(), limit) << "the process-wide limit is put back";
  const PPBitmapSlot& b = draw.PPBackgroundBitmap;
  ASSERT_FALSE(isPlaceholder(b));
  EXPECT_EQ(b->image().size(), QSize(6000, 6000));
  EXPECT_TRUE(similar(rgbAt(*b, 5992, 5992), 0xFFFFFFu, 4));
  EXPECT_TRUE(similar(rgbAt(*b, 3000, 3000), 0x1E3C5Au, 4));
}

TEST_F(ImagePreparation, SideOverTheBoundIsScaledDownWhileRead) {
  // Paper wider than the bound (36 x 48 inches at 1000 dpi): the bound alone scales.
  run.printerMetrics.PPPrinterPaperW = 36000;
  run.printerMetrics.PPPrinterPaperH = 48000;
  for (const char* format : {"PNG", "JPEG", "BMP"}) {
    // The suffix names no format, so the writer is told which to use and the reader has to
    // recognise the contents. Each round overwrites the same file.
    const std::string file = save(marked(30100, 8, qRgb(90, 90, 90), qRgb(90, 90, 90)),
                                  "wide.img", format);
    name(file, "", "");
    PPPrepareImages(run, draw);
    const PPBitmapSlot& b = draw.PPBackgroundBitmap;
    ASSERT_FALSE(isPlaceholder(b)) << format;
    // Both sides shrink by the same factor and round down: 30100 * 7 / 8 is 26337 and 8 * 7 / 8 is
    // 7.
    EXPECT_EQ(b->image().size(), QSize(30100 * 7 / 8, 8 * 7 / 8)) << format << ": 7/8 fits";
  }
}

TEST_F(ImagePreparation, EachImageTakesItsOwnToneFlags) {
  const std::string red = save(marked(4, 4, qRgb(255, 0, 0), qRgb(255, 0, 0)), "red.png");
  name(red, red, path("none.png"));
  run.settings.PPBGLighten = 1;
  PPFooterBand(run.settings).GrayScale = 1;
  PPHeaderBand(run.settings).Lighten = 7;  // any nonzero value is on
  PPHeaderBand(run.settings).GrayScale = -1;
  PPPrepareImages(run, draw);
  // Lightening leaves 255 as it is and lifts 0 to 153 (0x99). The footer, from the same file, is
  // only grayed: 0.299 * 255 is 76, or 0x4C. Flags leaking from one band to another would mix
  // these results.
  EXPECT_EQ(rgbAt(*draw.PPBackgroundBitmap, 2, 2), 0xFF9999u);
  EXPECT_EQ(rgbAt(*draw.PPFooterBitmap, 2, 2), 0x4C4C4Cu);
  // The placeholder is toned like any picture: orange (255, 165, 0)
  // lightened is (255, 219, 153), whose gray is 222.
  EXPECT_EQ(rgbAt(*draw.PPHeaderBitmap, 50, 10), 0xDEDEDEu);
  EXPECT_EQ(draw.PPHeaderBitmap->image().size(), QSize(100, 100));
}

TEST_F(ImagePreparation, PreparingAgainKeepsTheGraphicsObjectCount) {
  name(save(marked(12, 12, qRgb(9, 9, 9), qRgb(9, 9, 9)), "one.png"), path("gone.bmp"), "");
  PPPrepareImages(run, draw);
  // The count after the first preparation is the baseline: replacing bitmaps must release as many
  // graphics objects as it makes, or repeated previews would pile them up.
  const int first = PPGraphicsObjectCount();
  PPPrepareImages(run, draw);
  EXPECT_EQ(PPGraphicsObjectCount(), first);
  // Callers that end the old bitmaps first are served the same.
  draw.PPBackgroundBitmap.reset();
  draw.PPFooterBitmap.reset();
  draw.PPHeaderBitmap.reset();
  PPPrepareImages(run, draw);
  EXPECT_EQ(PPGraphicsObjectCount(), first);
  // The surface never keeps a bitmap that has ended.
  PPBitmap* target = draw.surface.bitmap();
  // Only addresses are compared, so the check itself does not touch a bitmap that may have ended.
  EXPECT_TRUE(target == nullptr || target == draw.PPBackgroundBitmap.get() ||
              target == draw.PPFooterBitmap.get() || target == draw.PPHeaderBitmap.get());
}

TEST_F(ImagePreparation, PicturesDecodedAheadAreTakenOnceAtTheirOwnResolution) {
  const std::string bg = save(marked(30, 20, qRgb(0, 90, 0), qRgb(1, 2, 3)), "ahead.png");
  const std::string foot = save(marked(9, 7, qRgb(90, 0, 0), qRgb(4, 5, 6)), "ahead.bmp", "BMP");
  name(bg, foot, path("missing.png"));
  const QSize fit = kPPImageFitWithoutPrinter;
  PPImagePrefetch direct({bg, path("missing.png")}, 96, 96, fit);
  QImage slot;
  QSize natural;
  // A picture counts as decoded ahead only for the same resolution. The refusal must not use it
  // up, as the matching request below still expects it.
  EXPECT_FALSE(direct.take(bg, 120, 96, fit, slot, natural)) << "another resolution is decoded again";
  EXPECT_FALSE(direct.take(foot, 96, 96, fit, slot, natural)) << "a file not asked for";
  ASSERT_TRUE(direct.take(bg, 96, 96, fit, slot, natural));
  ASSERT_FALSE(slot.isNull());
  EXPECT_EQ(slot.size(), QSize(30, 20));
  EXPECT_EQ(natural, QSize(30, 20));
  EXPECT_FALSE(direct.take(bg, 96, 96, fit, slot, natural)) << "handed over once";
  // Starts as a real picture, so that a null afterwards proves take() wrote to it. The true result
  // says the name was among those asked for; the null picture says that nothing could be read.
  QImage none(1, 1, QImage::Format_RGB32);
  ASSERT_TRUE(direct.take(path("missing.png"), 96, 96, fit, none, natural));
  EXPECT_TRUE(none.isNull()) << "a name that gives no picture gives none ahead too";

  // Prepared with the pictures decoded ahead, the bitmaps are the ones
  // decoded in place, and the prefetch ends with the preparation.
  PPPrepareImages(run, draw);
  // Pixels and object count from decoding in place serve as the reference for the second run.
  const std::string bgPixels = draw.PPBackgroundBitmap->pixels();
  const std::string footPixels = draw.PPFooterBitmap->pixels();
  const int objects = PPGraphicsObjectCount();
  // Built with the resolution and fit of the same states that the preparation uses, since a
  // mismatch would make take() refuse and the pictures would be decoded again.
  draw.imagePrefetch = std::make_unique<PPImagePrefetch>(
      std::vector<std::string>{bg, foot, path("missing.png")}, draw.PPScreenPPIx, draw.PPScreenPPIy,
      PPImageFit(run, draw));
  PPPrepareImages(run, draw);
  EXPECT_FALSE(draw.imagePrefetch);
  EXPECT_EQ(draw.PPBackgroundBitmap->pixels(), bgPixels);
  EXPECT_EQ(draw.PPFooterBitmap->pixels(), footPixels);
  EXPECT_TRUE(isPlaceholder(draw.PPHeaderBitmap));
  EXPECT_EQ(PPGraphicsObjectCount(), objects);
}

}  // namespace
