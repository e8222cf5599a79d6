/*
 * Draws into small in-memory bitmaps and checks the result by reading single pixels, bytes or
 * counters back. A surface draws on whichever bitmap was attached last, so the tests attach one
 * before they clear, draw or set a pen. Colours given to the surface have red in the low byte,
 * while pixels read back have it in the high one: clearing with 0x0000FF reads as 0xFF0000. The
 * last test follows the count of live graphics objects through building, rebuilding and
 * destruction.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "compose/bitmap.h"
#include "compose/compose_state.h"
#include "compose/page_fonts.h"
#include "compose/placeholder_bitmap.h"
#include "compose/surface.h"
#include "images/image_file.h"

namespace {

// The mask drops the alpha byte, so expected values are plain 0xRRGGBB.
uint32_t rgbAt(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

TEST(Drawing, PlaceholderIsOrangeCrossedByTwoBlackDiagonals) {
  PPComposeState draw;
  PPBitmapSlot b = PPMakePlaceholderBitmap(draw, 100, 100);
  const QImage& img = b->image();
  ASSERT_EQ(img.size(), QSize(100, 100));
  EXPECT_EQ(draw.surface.bitmap(), b.get()) << "it stays the drawing target";
  struct Case { int x, y; uint32_t rgb; };
  // On row 10 the diagonals pass x = 10 and x = 99 - 10 = 89. A point 2 pixels along the row is
  // about 1.4 from the line's centre, within its half width of 2.5; one 5 pixels along is about
  // 3.5 away and stays orange.
  for (auto c : {Case{50, 50, 0x000000}, {10, 10, 0x000000}, {89, 10, 0x000000},
                 {12, 10, 0x000000}, {50, 10, 0xFFA500}, {10, 50, 0xFFA500},
                 {90, 50, 0xFFA500}, {50, 90, 0xFFA500}, {15, 10, 0xFFA500}})
    EXPECT_EQ(rgbAt(img, c.x, c.y), c.rgb) << c.x << "," << c.y;
  // 5 pixels wide: across a 45-degree line, a row meets about 7 of its pixels.
  int black = 0;
  // The range stops at 34 to meet one diagonal only, as the other crosses row 20 near x = 79. The
  // expected run is 5 * 1.41, about 7, with two pixels of tolerance either way for rasterising.
  for (int x = 5; x < 35; ++x) black += rgbAt(img, x, 20) == 0;
  EXPECT_GE(black, 5);
  EXPECT_LE(black, 9);
}

TEST(Drawing, BoxFillsAndOutlinesItsCorners) {
  PPBitmap b(40, 30);
  PPSurface s;
  s.attachBitmap(&b);
  s.clear(0xFFFFFF);
  // The second corner is exclusive: x2 = 30 and y2 = 25 put the last outlined pixel at (29, 24).
  s.box(10, 5, 30, 25, 0, 0x0000FF, 0x00FF00);  // red outline, green fill (BGR)
  const QImage& img = b.image();
  EXPECT_EQ(rgbAt(img, 10, 5), 0xFF0000u) << "outline at the first corner";
  EXPECT_EQ(rgbAt(img, 29, 24), 0xFF0000u) << "outline at the last pixel inside";
  EXPECT_EQ(rgbAt(img, 20, 15), 0x00FF00u) << "fill inside";
  EXPECT_EQ(rgbAt(img, 30, 15), 0xFFFFFFu) << "nothing past x2";
  EXPECT_EQ(rgbAt(img, 9, 15), 0xFFFFFFu);
  s.box(0, 0, 5, 5, 0, 0x000000, kPPNoColour);
  EXPECT_EQ(rgbAt(img, 2, 2), 0xFFFFFFu) << "no fill";
}

TEST(Drawing, EachTargetKeepsItsOwnPen) {
  PPBitmap a(10, 10), b(10, 10);
  PPSurface s;
  s.attachBitmap(&a);
  s.setPenWidth(2);
  s.setPenStyle(PPPenDashDotDot);
  s.attachBitmap(&b);
  EXPECT_EQ(s.penWidth(), 1);
  s.attachBitmap(&a);
  EXPECT_EQ(s.penWidth(), 2);
  EXPECT_EQ(s.penStyle(), PPPenDashDotDot);
}

TEST(Drawing, PixelsRoundTripAsOneByteString) {
  PPBitmap b(3, 2);
  b.image().setPixel(1, 0, qRgb(0x11, 0x22, 0x33));
  std::string px = b.pixels();
  // Two 4-byte integers, width and height, come before 4 bytes per pixel: 8 + 24 = 32.
  ASSERT_EQ(px.size(), 8u + 3 * 2 * 4);
  int32_t w, h;
  std::memcpy(&w, px.data(), 4);
  std::memcpy(&h, px.data() + 4, 4);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(static_cast<unsigned char>(px[8 + 4 + 0]), 0x33) << "blue is the lowest byte";
  EXPECT_EQ(static_cast<unsigned char>(px[8 + 4 + 2]), 0x11);
  // Pixel (2, 1) has index 1 * 3 + 2 = 5, so its bytes start at 8 + 20 = 28 and green is at 29.
  px[8 + 5 * 4 + 1] = static_cast<char>(0x80);  // green of the last pixel
  px[8 + 5 * 4 + 3] = 0;                        // top byte written as 0
  ASSERT_TRUE(b.setPixels(px));
  EXPECT_EQ(rgbAt(b.image(), 2, 1), 0x008000u);
  // One byte short, 31 instead of 32, is refused.
  EXPECT_FALSE(b.setPixels(px.substr(1)));
}

TEST(Drawing, BmpFileIs24BitWithA54ByteHeader) {
  PPBitmap b(5, 3);
  PPSurface s;
  s.attachBitmap(&b);
  s.clear(0x0000FF);
  const std::string path = testing::TempDir() + "drawing_test.bmp";
  ASSERT_TRUE(PPWriteBmpFile(*s.image(), path));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), 54u);
  // Copied out because a field at offset 10 is not aligned for a direct 4-byte read.
  auto u32 = [&](std::size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(u32(10), 54u) << "pixel data offset";
  EXPECT_EQ(u32(14), 40u) << "information header size";
  EXPECT_EQ(u16(26), 1u) << "planes";
  EXPECT_EQ(u16(28), 24u) << "bits per pixel";
  EXPECT_EQ(u32(30), 0u) << "no compression";
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 2]), 0xFF) << "red, stored B G R";
  QImage back(QString::fromStdString(path));
  EXPECT_EQ(back.size(), QSize(5, 3));
  EXPECT_EQ(rgbAt(back, 4, 2), 0xFF0000u);
  std::filesystem::remove(path);
}

TEST(Drawing, TextMovesThePositionToTheNextLine) {
  PPBitmap b(200, 100);
  PPSurface s;
  s.attachBitmap(&b);
  s.clear(0xFFFFFF);
  PPFont font("DejaVu Sans", 12, 0);
  s.selectFont(&font);
  // Without a background only the glyphs differ from white, which the ink scan below relies on.
  s.setBackground(kPPNoColour);
  s.moveTo(10, 20);
  s.print("Hg");
  EXPECT_EQ(s.position(), QPointF(0, 20 + s.lineHeight()));
  EXPECT_GT(s.textWidth("Hg"), 10);
  // Ink lies between the top and the top plus the text height.
  int top = -1, bottom = -1;
  // Rows run downwards, so the first inked one fixes top and the last overwrites bottom. With no
  // ink top stays -1 and the check against 20 fails.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (rgbAt(b.image(), x, y) != 0xFFFFFF) {
        if (top < 0) top = y;
        bottom = y;
      }
  EXPECT_GE(top, 20);
  EXPECT_LE(bottom, 20 + s.textHeight("Hg"));
}

TEST(Drawing, GraphicsObjectsAreCountedUntilEnded) {
  // Counted from here, since the counter is shared by the whole process.
  const int start = PPGraphicsObjectCount();
  {
    PPComposeState draw;
    PPSettings s = PPDefaultSettings({});
    PPEngineState run;
    run.settings = s;
    PPBuildPrintFonts(run, draw);
    PPBuildScreenFonts(run, draw);
    EXPECT_EQ(PPGraphicsObjectCount(), start + 6);
    PPBuildPrintFonts(run, draw);  // rebuilding a slot ends its predecessor
    EXPECT_EQ(PPGraphicsObjectCount(), start + 6);
    draw.PPHeaderBitmap = PPMakePlaceholderBitmap(draw, 10, 10);
    draw.printer = PPPrinter::attach(kPPPdfPrinterName);
    EXPECT_EQ(PPGraphicsObjectCount(), start + 8);
  }
  EXPECT_EQ(PPGraphicsObjectCount(), start);
}

}  // namespace
