/*
 * Checks the arithmetic that leads from a printer's report to a page on the screen. The report
 * becomes printer metrics; these, with margins, header, footer and line height, become the text
 * area and its lines per page; and a zoom level with the view's size becomes the page's place on
 * the canvas. The tests share a letter page at 600 dots per inch and mostly change one input at a
 * time.
 */
#include "engine/page_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/zoom.h"

namespace {

// 5100 / 600 is 8.5 inches and 6600 / 600 is 11. The printable area starts 150 dots in and is 300
// smaller than the paper, which leaves 150 unprintable on every side.
PPPrinterMetrics letter600(bool landscape = false) {
  PPPrinterReport r;
  r.paperW = landscape ? 6600 : 5100;
  r.paperH = landscape ? 5100 : 6600;
  r.ppiX = r.ppiY = 600;
  r.printableX = r.printableY = 150;
  r.printableW = r.paperW - 300;
  r.printableH = r.paperH - 300;
  return PPComputePrinterMetrics(r);
}

TEST(PrinterMetrics, PaperInchesFollowTheOrientation) {
  PPPrinterMetrics portrait = letter600(), landscape = letter600(true);
  EXPECT_EQ(portrait.PPPaperWidth, 8.5f);
  EXPECT_EQ(portrait.PPPaperHeight, 11.0f);
  EXPECT_EQ(landscape.PPPaperWidth, 11.0f);
  EXPECT_EQ(landscape.PPPaperHeight, 8.5f);
  for (int32_t dz : {portrait.PPDeadZoneLeft, portrait.PPDeadZoneTop, portrait.PPDeadZoneRight,
                     portrait.PPDeadZoneBottom})
    EXPECT_EQ(dz, 150);

  // With a resolution of 0 the width must come out as 0 and not as the result of a division by
  // zero.
  PPPrinterReport none;  // a printer reporting no resolution
  EXPECT_EQ(PPComputePrinterMetrics(none).PPPaperWidth, 0.0f);
}

PPTextAreaInputs example() {
  PPTextAreaInputs in;
  in.view.clientW = 850;
  in.view.clientH = 500;
  in.view.paperWidth = 8.5f;
  in.view.paperHeight = 11.0f;
  in.printerMetrics = letter600();
  in.marginLeft = in.marginTop = in.marginRight = in.marginBottom = 1.0f;
  in.header = in.footer = 1.0f;
  in.lineHeight = 15;
  return in;
}

// An inch is 96 pixels here, and the unprintable 150 dots are 24. Left is 20 + 24 + 96 = 140,
// right 20 + 816 - 24 - 96 = 716. The header's inch adds to the top, 20 + 24 + 96 + 96 = 236, and
// the footer's is taken from the bottom, 1076 - 216 = 860. That leaves 624 pixels, and 41.6 lines
// round to 42.
TEST(TextArea, LetterAt96PixelsPerInch) {
  PPTextArea a = PPComputeTextArea(example());
  EXPECT_EQ(a.PPTextLeft, 140);
  EXPECT_EQ(a.PPTextRight, 716);
  EXPECT_EQ(a.PPMaxTextWidth, 576);
  EXPECT_EQ(a.PPTextTop, 236);
  EXPECT_EQ(a.PPTextBottom, 860);
  EXPECT_EQ(a.PPLinesPerPage, 42);  // round(624 / 15)
  EXPECT_EQ(a.canvasW, 850);
  EXPECT_EQ(a.canvasH, 440);
}

TEST(TextArea, HidingTheHeaderMovesTheTopUpAndAddsLines) {
  PPTextAreaInputs in = example();
  in.header = 0;
  PPTextArea a = PPComputeTextArea(in);
  EXPECT_EQ(a.PPTextTop, 236 - 96);
  EXPECT_EQ(a.PPLinesPerPage, 48);  // round(720 / 15)
}

// Margins of 5 inches with header and footer need more than the 11 inches of paper, and 1e30 is
// far beyond what an integer pixel count holds. The line height of 0 further down must not be
// divided by.
TEST(TextArea, NoRoomStillGivesOneLine) {
  for (float margin : {5.0f, 1e30f, -1e30f}) {
    PPTextAreaInputs in = example();
    in.marginTop = in.marginBottom = margin;
    EXPECT_GE(PPComputeTextArea(in).PPLinesPerPage, 1) << margin;
  }
  PPTextAreaInputs in = example();
  in.printerMetrics = PPPrinterMetrics{};  // no printer measured
  in.lineHeight = 0;
  EXPECT_GE(PPComputeTextArea(in).PPLinesPerPage, 1);
}

// Level 1 divides the page by F, which gives 340 x 440, and takes nine tenths of that: 306 x 396.
// Centred in 850 x 440, it starts at 272 and 22.
TEST(Placement, ZoomLevels) {
  PPViewInputs v{850, 500, 8.5f, 11.0f, 96, 96};  // page 816 x 1056, view 850 x 440
  // Level 3 takes nine tenths of the view's width, 765, and the height in proportion, 990. Levels
  // by per cent scale the 816 x 1056 page and make the canvas a tenth larger: 816 gives 898. The
  // page is centred across but never starts before 20, so at 100 % the 17 pixels left over become
  // 20.
  struct Case { int zoom; PPPlacement expected; };
  // F = max(816/850, 1056/440) = 2.4: the page fits the view's height.
  const Case cases[] = {
      {1, {PPPlacement{272, 22, 306, 396, 850, 440}}},
      {2, {PPPlacement{272, 22, 306, 396, 850, 440}}},
      {3, {PPPlacement{42, 20, 765, 990, 850, 1100}}},
      {4, {PPPlacement{323, 20, 204, 264, 224, 290}}},
      {7, {PPPlacement{20, 20, 816, 1056, 898, 1162}}},
      {9, {PPPlacement{20, 20, 3264, 4224, 3590, 4646}}},
      {0, {PPPlacement{20, 20, 816, 1056, 898, 1162}}},  // outside 1 to 9: as 100 %
  };
  for (const auto& c : cases) {
    PPPlacement p = PPPlacePage(c.zoom, v, 0, 0);
    EXPECT_EQ(p.PPPreviewX0, c.expected.PPPreviewX0) << c.zoom;
    EXPECT_EQ(p.PPPreviewY0, c.expected.PPPreviewY0) << c.zoom;
    EXPECT_EQ(p.PPPreviewW, c.expected.PPPreviewW) << c.zoom;
    EXPECT_EQ(p.PPPreviewH, c.expected.PPPreviewH) << c.zoom;
    EXPECT_EQ(p.PPCanvasW, c.expected.PPCanvasW) << c.zoom;
    EXPECT_EQ(p.PPCanvasH, c.expected.PPCanvasH) << c.zoom;
  }
}

TEST(Placement, EmptyClientAreaGivesATinyPage) {
  for (int zoom = 1; zoom <= 9; ++zoom) {
    PPPlacement p = PPPlacePage(zoom, PPViewInputs{0, 0, 8.5f, 11.0f, 96, 96}, 0, 0);
    EXPECT_GE(p.PPPreviewW, 1) << zoom;
    EXPECT_GE(p.PPPreviewH, 1) << zoom;
  }
}

TEST(Zoom, WordsAndScale) {
  // Each level's word and per-cent scale as designed; no word outside 1 to 9.
  struct Case { int32_t level; const char* word; int percent; };
  // The first three levels depend on the view and so have no fixed per cent: 0, the same as for a
  // level that does not exist.
  const Case cases[] = {
      {1, "Page", 0}, {2, "DualPage", 0}, {3, "Width", 0},  {4, "25%", 25},  {5, "50%", 50},
      {6, "75%", 75}, {7, "100%", 100},   {8, "200%", 200}, {9, "400%", 400}, {0, "", 0},
      {10, "", 0},    {-1, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PPZoomWord(c.level), c.word) << c.level;
    EXPECT_EQ(PPZoomPercent(c.level), c.percent) << c.level;
  }
  // The words one blank apart, and one blank after the last.
  EXPECT_EQ(std::string(kPPZoomWords), "Page DualPage Width 25% 50% 75% 100% 200% 400% ");
  // 816 pixels at 96 per inch are 8.5 inches, just the paper's width, hence a scale of 1.
  EXPECT_EQ(PPScreenFontScale(816, 96, 8.5f), 1.0f);
}

}  // namespace
