// Pictures larger than the fit: read shrunk while decoded, in every PNG
// layout, JPEG and the readers' formats; corrupt ones give no picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "compose/compose_state.h"
#include "compose/page_pictures.h"
#include "engine/engine_state.h"
#include "engine/settings.h"
#include "images/image_prefetch.h"
#include "support/png_bytes.h"

#include "support/picture_checks.h"

namespace {

// 400 x 320 in four quadrants; shrunk into 100 x 100 it is 100 x 80, each
// target pixel four by four source pixels, the quadrants meeting at 50, 40.
constexpr int kW = 400, kH = 320;
// Numbers the quadrants 0 to 3, left to right and then down: 0, 0 gives 0, 200, 0 gives 1 and 200,
// 160 gives 3. The pixel on a seam belongs to the right or lower quadrant, so source columns 196
// to 199 fill target column 49 and 200 to 203 fill column 50, with no target pixel straddling two
// colours.
int quadrant(int x, int y) { return (y >= kH / 2) * 2 + (x >= kW / 2); }

// Indexed by quadrant(). qRgb() sets the alpha byte to 255, so expected values are masked with
// 0xFFFFFF before they are compared.
const QRgb kColours[4] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200),
                          qRgb(220, 220, 40)};
const int kGrays[4] = {20, 90, 160, 230};

// Takes v from 0 to 255. 200 becomes 0xC8C8, or 51400; keeping the high byte and dividing by 257
// both give 200 back, so the 16-bit layouts can be held to the same exact colours as the 8-bit
// ones.
void put16(QByteArray& row, int v) {
  row.append(static_cast<char>(v));  // high byte, then low: v * 257
  row.append(static_cast<char>(v));
}

QImage quadrantImage() {
  QImage img(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) img.setPixel(x, y, kColours[quadrant(x, y)]);
  return img;
}

// The buffer writes straight into out, so out has to be declared first and outlive it.
QByteArray encoded(const QImage& img, const char* format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return out;
}

// One way of storing the quadrants. The gray layouts cannot hold kColours, so the flag tells the
// test which table to expect.
struct Encoding {
  const char* name;
  QByteArray bytes;
  bool gray;      // the quadrants in kGrays instead of kColours
  int tolerance;  // lossy formats; 0 also checks the pixels where quadrants meet
};

// Rows of the quadrants in 16-bit samples, with an opaque alpha sample or
// without.
std::function<void(int, QByteArray&)> rows16(bool alpha) {
  return [alpha](int y, QByteArray& r) {
    for (int x = 0; x < kW; ++x) {
      const QRgb q = kColours[quadrant(x, y)];
      put16(r, qRed(q));
      put16(r, qGreen(q));
      put16(r, qBlue(q));
      if (alpha) put16(r, 255);
    }
  };
}

// The order counts: other tests take [0] as the RGB PNG, [1] as the palette PNG and back() as the
// BMP, so a new entry belongs between [1] and the BMP. The braces given to pngOf hold width,
// height, PNG colour type, bit depth, palette and palette transparency.
std::vector<Encoding> encodings() {
  QByteArray palette;
  for (QRgb c : kColours)
    for (int v : {qRed(c), qGreen(c), qBlue(c)}) palette.append(static_cast<char>(v));
  return {
      {"PNG RGB by the toolkit", encoded(quadrantImage(), "PNG"), false, 0},
      {"PNG palette", pngOf({kW, kH, 3, 8, palette, {}},
                            [](int y, QByteArray& r) {
                              // The palette lists kColours in order, so a pixel's index is its
                              // quadrant number.
                              for (int x = 0; x < kW; ++x) r.append(char(quadrant(x, y)));
                            }),
       false, 0},
      {"PNG palette of 2 bits",
       pngOf({kW, kH, 3, 2, palette, {}},
             [](int y, QByteArray& r) {
               // Four pixels share a byte. Multiplying by 0x55, binary 01010101, repeats the 2-bit
               // index in all four places: quadrant 2 gives 0xAA, or 10 10 10 10. This holds
               // because the seam at 200 is a multiple of four and no byte spans two quadrants.
               for (int x = 0; x < kW; x += 4) r.append(char(quadrant(x, y) * 0x55));
             }),
       false, 0},
      {"PNG RGB 16-bit", pngOf({kW, kH, 2, 16, {}, {}}, rows16(false)), false, 0},
      {"PNG RGBA 16-bit opaque", pngOf({kW, kH, 6, 16, {}, {}}, rows16(true)), false, 0},
      {"PNG gray", pngOf({kW, kH, 0, 8, {}, {}},
                         [](int y, QByteArray& r) {
                           for (int x = 0; x < kW; ++x) r.append(char(kGrays[quadrant(x, y)]));
                         }),
       true, 0},
      {"PNG gray and alpha", pngOf({kW, kH, 4, 8, {}, {}},
                                   [](int y, QByteArray& r) {
                                     for (int x = 0; x < kW; ++x)
                                       r.append(char(kGrays[quadrant(x, y)])).append(char(255));
                                   }),
       true, 0},
      {"PNG gray 16-bit", pngOf({kW, kH, 0, 16, {}, {}},
                                [](int y, QByteArray& r) {
                                  for (int x = 0; x < kW; ++x) put16(r, kGrays[quadrant(x, y)]);
                                }),
       true, 0},
      {"JPEG", encoded(quadrantImage(), "JPEG"), false, 10},
      {"BMP", encoded(quadrantImage(), "BMP"), false, 0},
  };
}

class ImageShrink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    run.settings = PPDefaultSettings({});
  }
  // Writing a name again replaces the earlier contents, which the loops below count on. The file
  // is closed, and thus flushed, when f goes out of scope, before the caller can load the path.
  std::string write(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name).toStdString();
  }

  QTemporaryDir dir;
  PPEngineState run;
  PPComposeState draw;
};

// The fit is the larger of the printer's paper and the page at 400 % on the screen. Letter at 96
// pixels an inch zooms to 3264 x 4224 and loses to 5100 x 6600, which is also expected when no
// metrics are known. The last case goes the other way: 1.5 x 96 x 4 is 576, more than the
// printer's 300.
TEST(ImageFit, IsThePrinterPaperOrTheLargestZoomOfThePage) {
  struct Case {
    int paperW, paperH;  // printer pixels; 0 when no metrics are known
    float inchesW, inchesH;
    int screenPPI;
    QSize fit;
  };
  for (const Case& c : {Case{0, 0, 8.5f, 11, 96, {5100, 6600}},
                        Case{4960, 7016, 8.27f, 11.69f, 96, {4960, 7016}},
                        Case{6600, 5100, 11, 8.5f, 96, {6600, 5100}},  // landscape
                        Case{7016, 9921, 11.69f, 16.54f, 96, {7016, 9921}},
                        // Letter at 192 pixels an inch and 400 %: 3264 x 4224 at 96.
                        Case{5100, 6600, 8.5f, 11, 192, {6528, 8448}},
                        Case{300, 200, 1.5f, 1, 96, {576, 384}}}) {
    PPEngineState engine;
    engine.settings = PPDefaultSettings({});
    engine.printerMetrics.PPPrinterPaperW = c.paperW;
    engine.printerMetrics.PPPrinterPaperH = c.paperH;
    engine.settings.PPPaperWidth = c.inchesW;
    engine.settings.PPPaperHeight = c.inchesH;
    PPComposeState draw;
    draw.PPScreenPPIx = draw.PPScreenPPIy = c.screenPPI;
    EXPECT_EQ(PPImageFit(engine, draw), c.fit) << c.paperW << " x " << c.paperH << " at "
                                               << c.screenPPI;
  }
}

TEST_F(ImageShrink, EachLayoutIsReadShrunkWithItsQuadrantsInPlace) {
  for (const Encoding& e : encodings()) {
    QSize natural;
    // The same name without an extension holds PNG, JPEG and BMP in turn, so a picture loads only
    // if its format is told from its contents.
    const PPBitmapSlot b =
        PPLoadImageBitmap(write("quadrants", e.bytes), 120, 144, QSize(100, 100), &natural);
    ASSERT_TRUE(b) << e.name;
    EXPECT_EQ(b->image().size(), QSize(100, 80)) << e.name;
    EXPECT_EQ(natural, QSize(kW, kH)) << e.name;
    // The two resolutions differ so that swapped axes would show: 120 an inch is 4724 dots a
    // metre, 144 is 5669.
    EXPECT_EQ(b->image().dotsPerMeterX(), qRound(120 / 0.0254)) << e.name;
    EXPECT_EQ(b->image().dotsPerMeterY(), qRound(144 / 0.0254)) << e.name;
    // A gray of 90, or 0x5A, is expected in all three channels as 0x5A5A5A.
    const auto expected = [&e](int q) {
      return e.gray ? static_cast<uint32_t>(kGrays[q]) * 0x010101u : kColours[q] & 0xFFFFFFu;
    };
    // Quadrant centres, then (lossless) the pixels on each side of the seams.
    for (int q = 0; q < 4; ++q)
      EXPECT_TRUE(similar(rgbAt(*b, q % 2 ? 75 : 25, q / 2 ? 60 : 20), expected(q), e.tolerance))
          << e.name << " quadrant " << q;
    // JPEG blurs colours across an edge, so only the quadrant centres can be held to a tolerance.
    if (e.tolerance) continue;
    // Columns 49 and 50 and rows 39 and 40 touch the seams, where an average reaching one source
    // pixel too far would mix two colours. 0, 99 and 79 are the outer edges.
    for (int y : {0, 39, 40, 79})
      for (int x : {0, 49, 50, 99})
        ASSERT_EQ(rgbAt(*b, x, y), expected((y >= 40) * 2 + (x >= 50)))
            << e.name << " at " << x << "," << y;
  }
}

// Every source here repeats the same small pattern, so each target pixel must come out alike and
// the whole picture is compared with one value.
TEST_F(ImageShrink, TargetPixelsAverageTheirSourceAndLayAlphaOverWhite) {
  struct Case {
    const char* name;
    QByteArray bytes;
    uint32_t out;
  };
  // Two by two source pixels to each target pixel, from 200 x 100 into 100 x 100.
  const Case cases[] = {
      {"black and white columns", pngOf({200, 100, 0, 8, {}, {}},
                                        [](int, QByteArray& r) {
                                          for (int x = 0; x < 200; ++x) r.append(char(x % 2 ? 255 : 0));
                                        }),
       0x808080u},  // 127.5 rounds up
      {"rows of red and blue", pngOf({200, 100, 2, 8, {}, {}},
                                     [](int y, QByteArray& r) {
                                       // The lengths are given because the pixels contain zero
                                       // bytes, at which a plain C string would end. Red and blue
                                       // each average 127.5 over two rows, hence 0x80 in both
                                       // channels.
                                       for (int x = 0; x < 200; ++x)
                                         r.append(y % 2 ? QByteArray("\0\0\xff", 3)
                                                        : QByteArray("\xff\0\0", 3));
                                     }),
       0x800080u},
      {"transparent red", pngOf({200, 100, 6, 8, {}, {}},
                                [](int, QByteArray& r) {
                                  // With alpha 0 the red must leave no trace; averaging the
                                  // colours without their alpha would tint the white.
                                  for (int x = 0; x < 200; ++x) r.append(QByteArray("\xff\0\0\0", 4));
                                }),
       0xFFFFFFu},
      {"black half covering", pngOf({200, 100, 4, 8, {}, {}},
                                    [](int, QByteArray& r) {
                                      // Alpha 0x80 is 128 of 255, so black lets 127 of the white
                                      // through: 0x7F.
                                      for (int x = 0; x < 200; ++x) r.append(QByteArray("\0\x80", 2));
                                    }),
       0x7F7F7Fu},
      {"palette with a transparent entry",
       pngOf({200, 100, 3, 8, QByteArray("\0\0\0\0\0\xff", 6), QByteArray("\0", 1)},
             [](int, QByteArray& r) {
               // The transparency list has one entry, for index 0; index 1 has none and is opaque.
               // White and blue then average to 0x80, 0x80, 0xFF.
               for (int x = 0; x < 200; ++x) r.append(char(x % 2));  // clear, then blue
             }),
       0x8080FFu},
  };
  for (const Case& c : cases) {
    const PPBitmapSlot b = PPLoadImageBitmap(write("mix.png", c.bytes), 96, 96, QSize(100, 100));
    ASSERT_TRUE(b) << c.name;
    ASSERT_EQ(b->image().size(), QSize(100, 50)) << c.name;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 100; ++x) ASSERT_EQ(rgbAt(*b, x, y), c.out) << c.name << " at " << x << "," << y;
  }
}

// The tighter side sets the scale and the other side is rounded: a width of 399 makes the height
// 319.2, so 319, while a height of 160 halves both. A side equal to the fit leaves the picture
// whole. PNG and BMP must agree on all of it.
TEST_F(ImageShrink, OnlyASideOverTheFitShrinksThePicture) {
  struct Case {
    QSize fit, out;
  };
  const std::string png = write("q.png", encodings()[0].bytes);
  const std::string bmp = write("q.bmp", encodings().back().bytes);
  for (const Case& c : {Case{{400, 320}, {400, 320}}, Case{{1000, 1000}, {400, 320}},
                        Case{{399, 320}, {399, 319}}, Case{{400, 160}, {200, 160}},
                        Case{{100, 1000}, {100, 80}}}) {
    for (const std::string& file : {png, bmp}) {
      const PPBitmapSlot b = PPLoadImageBitmap(file, 96, 96, c.fit);
      ASSERT_TRUE(b) << file;
      EXPECT_EQ(b->image().size(), c.out) << file << " in " << c.fit.width() << " x " << c.fit.height();
      // The last pixel shows that the final row and column are filled even at an uneven scale such
      // as 399 to 400.
      EXPECT_EQ(rgbAt(*b, c.out.width() - 1, c.out.height() - 1), kColours[3] & 0xFFFFFFu) << file;
    }
  }
}

TEST_F(ImageShrink, CorruptOrCutShortPngGivesNoPicture) {
  const QByteArray good = encodings()[1].bytes;  // the palette one, with a PLTE chunk
  // Points at the chunk's type. In a PNG chunk the four length bytes come before it, the data
  // after it and the CRC last, so idat - 4 is where the chunk begins and idat + 4 where its data
  // do.
  const int idat = static_cast<int>(good.indexOf("IDAT"));
  ASSERT_GT(idat, 0);
  QByteArray flipped = good;
  flipped[idat + 20] = static_cast<char>(flipped[idat + 20] ^ 0x10);  // the chunk's CRC fails
  QByteArray garbage = good.left(idat + 4);                             // a sound CRC over noise
  {
    // The CRC covers the type and the data but not the length, so both are gathered here first and
    // the length of 400 counts the data alone.
    QByteArray body("IDAT", 4);
    // The first byte is 11, whose low four bits would name a compression method other than zlib's
    // 8, so inflating fails though the CRC holds.
    for (int i = 0; i < 400; ++i) body.append(static_cast<char>((i * 73 + 11) % 251));
    garbage = good.left(idat - 4);
    pngPutBE(garbage, 400);
    garbage.append(body);
    pngPutBE(garbage, pngCrc(body));
    pngPutChunk(garbage, "IEND", {});
  }
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  for (const Case& c : {Case{"cut in the image data", good.left(idat + 40)},
                        Case{"cut after the header", good.left(idat - 4)},
                        Case{"a flipped bit", flipped}, Case{"noise for image data", garbage}}) {
    EXPECT_FALSE(PPLoadImageBitmap(write("bad.png", c.bytes), 96, 96, QSize(100, 100))) << c.name;
  }
  // Prepared as the background, beyond the fit without a printer: the placeholder.
  const QByteArray wide = pngOf({6000, 8, 2, 8, {}, {}}, [](int, QByteArray& r) {
    r.append(QByteArray(6000 * 3, '\x40'));
  });
  // The last 40 bytes are the 12 of the IEND chunk and 28 before it, so the picture breaks off
  // near its end, after the header has given a valid size.
  PPStoreText(run.settings.PPBGImageFile, write("wide.png", wide.left(wide.size() - 40)));
  PPPrepareImages(run, draw);
  ASSERT_TRUE(draw.PPBackgroundBitmap);
  EXPECT_EQ(draw.PPBackgroundBitmap->image().size(), QSize(100, 100));
  EXPECT_EQ(rgbAt(*draw.PPBackgroundBitmap, 50, 10), 0xFFA500u);
  // The path stays the same, so preparing again has to read the file anew rather than keep the
  // placeholder.
  PPStoreText(run.settings.PPBGImageFile, write("wide.png", wide));
  PPPrepareImages(run, draw);
  // 6000 to 5100 is a scale of 0.85, and 8 rows become 6.8, rounded to 7.
  EXPECT_EQ(draw.PPBackgroundBitmap->image().size(), QSize(5100, 7)) << "the whole file reads";
  EXPECT_EQ(rgbAt(*draw.PPBackgroundBitmap, 5099, 6), 0x404040u);
}

TEST_F(ImageShrink, LargePngIsNeverHeldWhole) {
  // 10000 x 10000 gray: whole, the reader's picture would take 100 to 400 MB.
  std::string file;
  {
    const QByteArray bytes = pngOf({10000, 10000, 0, 8, {}, {}}, [](int y, QByteArray& r) {
      r.append(QByteArray(10000, static_cast<char>(y < 5000 ? 40 : 210)));
    });
    file = write("large.png", bytes);
  }
  // The figure is a peak, so it is taken right before the load, and the difference is what the
  // load adds beyond the highest use so far.
  const long before = peakVirtualKilobytes();
  const PPBitmapSlot b = PPLoadImageBitmap(file, 96, 96, QSize(1000, 1000));
  const long grown = peakVirtualKilobytes() - before;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->image().size(), QSize(1000, 1000));
  // Ten source rows make one target row, so the change at row 5000 falls exactly between 499 and
  // 500: 40 is 0x28 and 210 is 0xD2.
  EXPECT_EQ(rgbAt(*b, 500, 499), 0x282828u);
  EXPECT_EQ(rgbAt(*b, 500, 500), 0xD2D2D2u);
  // 32 << 10 kilobytes is 32 MB, well under the 100 MB that even one byte a pixel would need.
  EXPECT_LT(grown, 32L << 10) << "kilobytes";
}

TEST_F(ImageShrink, PicturesDecodedAheadServeAnotherFitOnlyWhenReadWhole) {
  const std::string small = write("small.png", encodings()[0].bytes);
  const std::string bmp = write("small.bmp", encodings().back().bytes);
  PPImagePrefetch ahead({small, bmp}, 96, 96, QSize(300, 300));
  QImage slot;
  QSize natural;
  // For 300 x 300 the BMP was decoded to 300 x 240, too small for a fit that would show it whole.
  // The refusal must leave it in place, as the next take still gets it.
  EXPECT_FALSE(ahead.take(bmp, 96, 96, QSize(500, 500), slot, natural)) << "it was shrunk";
  ASSERT_TRUE(ahead.take(bmp, 96, 96, QSize(300, 300), slot, natural));
  EXPECT_EQ(slot.size(), QSize(300, 240));
  EXPECT_EQ(natural, QSize(kW, kH));

  PPImagePrefetch whole({small}, 96, 96, QSize(500, 500));
  EXPECT_FALSE(whole.take(small, 96, 96, QSize(399, 500), slot, natural)) << "would be shrunk now";
  ASSERT_TRUE(whole.take(small, 96, 96, QSize(400, 320), slot, natural)) << "whole either way";
  EXPECT_EQ(slot.size(), QSize(kW, kH));
}

// The fit first used is the one without a printer, 5100 x 6600; then the metrics arrive. The wide
// picture was cut to 5100 and A4 allows only 4960, so it must be read again. The 400 x 320 one was
// read whole and stays valid until a fit of 300 x 200 would shrink it.
TEST_F(ImageShrink, AnotherPaperRereadsOnlyPicturesThatDependOnTheFit) {
  const QByteArray wide = pngOf({6000, 8, 2, 8, {}, {}}, [](int, QByteArray& r) {
    r.append(QByteArray(6000 * 3, '\x40'));
  });
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize printer;
    bool reread;
  };
  for (const Case& c : {Case{"shrunk, then A4", wide, {4960, 7016}, true},
                        Case{"shrunk, the same paper", wide, {5100, 6600}, false},
                        Case{"whole, then A4", encodings()[0].bytes, {4960, 7016}, false},
                        Case{"whole, then smaller than it", encodings()[0].bytes, {300, 200}, true}}) {
    PPEngineState engine;
    engine.settings = PPDefaultSettings({});
    engine.settings.PPPaperWidth = 1;  // the zoomed page within every fit here
    engine.settings.PPPaperHeight = 0.5f;
    PPComposeState d;
    PPStoreText(engine.settings.PPBGImageFile, write("picture", c.bytes));
    PPPrepareImages(engine, d);
    // Nothing has changed since the pictures were prepared, so a true here would have them read
    // over and over.
    EXPECT_FALSE(PPImagesWantRereading(engine, d)) << c.name;
    engine.printerMetrics.PPPrinterPaperW = c.printer.width();
    engine.printerMetrics.PPPrinterPaperH = c.printer.height();
    EXPECT_EQ(PPImagesWantRereading(engine, d), c.reread) << c.name;
  }
}

}  // namespace
