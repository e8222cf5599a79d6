/*
 * Composes pages for the built-in PDF printer and checks the recorded draw calls, in printer
 * pixels, rather than the file written. PrinterFixture attaches the printer, lays out 120 numbered
 * lines as three pages and only then starts recording, so each test sees just the calls of the
 * pages it composes. The tests cover the text rectangle, the choice of page, the scaling of header
 * pictures, and the pen and drawing order of the guides.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <QImage>
#include <QTemporaryDir>

#include "compose/compose_state.h"
#include "compose/page_pictures.h"
#include "compose/printer_page.h"
#include "compose/recompute.h"
#include "compose/run_printer.h"
#include "support/page_fixture.h"

namespace {

namespace fs = std::filesystem;

// A run printing to the built-in PDF printer: Letter, 600 pixels per inch,
// the printable area the whole paper.
struct PrinterFixture {
  PPEngineState run;
  PPComposeState draw;
  std::vector<PPDrawCall> calls;
  fs::path out = fs::path(testing::TempDir()) /
                 ("printer_page_test-" + std::to_string(getpid()) + ".pdf");
  PPPdfOutputScope pdfOutput{out.string()};

  PrinterFixture() {
    run.settings = PPDefaultSettings({});
    PPStoreText(run.settings.PPPrinterName, kPPPdfPrinterName);
    EXPECT_TRUE(PPAttachPrinter(run, draw).ok());
    run.PPHeader = run.settings.PPHeaderHeight;
    run.PPFooter = run.settings.PPFooterHeight;
    draw.clockSource = &fixedClock;
    run.PPDocText = numberedLines(120);
    PPRecompute(run, draw,
                PPStale::Metrics | PPStale::PrintFonts | PPStale::ScreenFonts | PPStale::Pages);
    // Set last, so that nothing done during the setup gets into `calls`.
    draw.surface.setRecorder(&calls);
  }
  ~PrinterFixture() {
    // `calls` is declared after `draw` and so is destroyed before it; the surface must not keep a
    // pointer to it.
    draw.surface.setRecorder(nullptr);
    draw.printer.reset();
    fs::remove(out);
  }
  // Returns copies in drawing order, which stay valid when `calls` is cleared or grows.
  std::vector<PPDrawCall> of(PPDrawCall::Kind kind) const {
    std::vector<PPDrawCall> r;
    for (const auto& c : calls)
      if (c.kind == kind) r.push_back(c);
    return r;
  }
};

TEST(PrinterPage, TextRectangleInPrinterPixelsAndNominalFonts) {
  PrinterFixture f;
  f.run.PPCurrentPage = 1;
  PPComposePrinterPage(f.run, f.draw, f.run.PPCurrentPage);
  const auto& pf = f.draw.printerFrame;
  EXPECT_EQ(pf.W, 5100);
  EXPECT_EQ(pf.H, 6600);
  // At 600 pixels per inch the text starts one inch in from the sides and two inches in from the
  // top and bottom: 5100 - 600 = 4500 and 6600 - 1200 = 5400.
  EXPECT_EQ(pf.PPTextLeft, 600);
  EXPECT_EQ(pf.PPTextTop, 1200);
  EXPECT_EQ(pf.PPTextRight, 4500);
  EXPECT_EQ(pf.PPTextBottom, 5400);
  for (const auto& t : f.of(PPDrawCall::Text)) {
    if (t.text[0] == 'w') {
      EXPECT_DOUBLE_EQ(t.points, 10.0) << "the body keeps its nominal size";
    }
  }
  // The preview's page state is left alone.
  EXPECT_EQ(f.draw.placement.PPPreviewX0, 0);
  // The preview has a text rectangle of its own in `draw`, apart from the one in printerFrame, and
  // composing for the printer must not write to it.
  EXPECT_NE(f.draw.PPTextLeft, 600);
}

TEST(PrinterPage, ThePageDrawnIsTheOneAskedForAndTheCurrentPageStays) {
  PrinterFixture f;
  f.run.PPCurrentPage = 1;
  const long long perPage = f.run.metrics.PPLinesPerPage;
  ASSERT_GT(perPage, 0);
  // The current page is kept at 1 while others are asked for, so a composer that read it instead
  // of its argument would draw w0 and the wrong title.
  for (int page : {2, 3}) {
    f.calls.clear();
    PPComposePrinterPage(f.run, f.draw, page);
    EXPECT_EQ(f.run.PPCurrentPage, 1);
    bool title = false, firstLine = false, otherPage = false;
    for (const auto& t : f.of(PPDrawCall::Text)) {
      title |= t.text == "Page " + std::to_string(page) + " of 3";
      // Lines are numbered from 0, so with 50 lines to a page, page 3 would begin with w100.
      firstLine |= t.text == "w" + std::to_string(perPage * (page - 1));
      otherPage |= t.text == "w0";
    }
    EXPECT_TRUE(title) << page;
    EXPECT_TRUE(firstLine) << page;
    EXPECT_FALSE(otherPage) << page;
  }
  f.calls.clear();
  PPComposePrinterPages(f.run, f.draw, 2, 3, {});
  EXPECT_EQ(f.run.PPCurrentPage, 1) << "the pages are arguments; the job sets the current page";
}

TEST(PrinterPage, NaturalSizeHeaderImageScalesFromScreenToPrinterPixels) {
  PrinterFixture f;
  f.run.settings.PPHeaderNaturalSize = 1;
  // 96 x 48 pixels at 96 per inch are 1 x 0.5 inch, hence 600 x 300 printer pixels, with the left
  // edge at 5100 / 2 - 300 = 2250.
  f.draw.PPHeaderBitmap = std::make_unique<PPBitmap>(96, 48);
  PPComposePrinterPage(f.run, f.draw, f.run.PPCurrentPage);
  auto stretches = f.of(PPDrawCall::Stretch);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_DOUBLE_EQ(stretches[0].rect.width(), 600.0);
  EXPECT_DOUBLE_EQ(stretches[0].rect.height(), 300.0);
  EXPECT_DOUBLE_EQ(stretches[0].rect.left(), 2550.0 - 300.0) << "centred";
  EXPECT_DOUBLE_EQ(stretches[0].rect.top(), 0.0);
  bool centreFound = false;
  for (const auto& t : f.of(PPDrawCall::Text))
    if (t.text == "Page 1 of 3") {
      centreFound = true;
      // The centre title is moved down to the picture's lower edge.
      EXPECT_DOUBLE_EQ(t.rect.top(), 300.0);
    }
  EXPECT_TRUE(centreFound);
}

// A natural-size picture wider than the paper is decoded to fit it, yet laid
// out at the file's own size, its centre title below it.
TEST(PrinterPage, ANaturalSizePictureLargerThanThePaperKeepsItsSize) {
  PrinterFixture f;
  QTemporaryDir scratch;
  const QString wide = scratch.filePath("wide.png");
  QImage image(6000, 400, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(wide));
  PPSettings& s = f.run.settings;
  PPStoreText(s.PPHeaderImage, wide.toStdString());
  s.PPHeaderShowImage = 1;
  s.PPHeaderNaturalSize = 1;
  // With the background and footer pictures off, the header picture is the only stretch recorded.
  s.PPShowBGImage = 0;
  s.PPFooterShowImage = 0;
  PPPrepareImages(f.run, f.draw);
  ASSERT_LT(f.draw.PPHeaderBitmap->width(), 6000) << "decoded to fit the paper";
  // The bitmap remembers the file's size apart from its decoded one; layout by the decoded width
  // would shrink the picture.
  EXPECT_EQ(f.draw.PPHeaderBitmap->naturalSize(), QSize(6000, 400));
  f.run.PPCurrentPage = 1;
  PPComposePrinterPage(f.run, f.draw, 1);
  const auto stretches = f.of(PPDrawCall::Stretch);
  ASSERT_EQ(stretches.size(), 1u);
  // 6000 x 400 pixels at 96 per inch: 62.5 x 4.17 inches, at 600 printer pixels an inch.
  EXPECT_DOUBLE_EQ(stretches[0].rect.width(), 37500.0);
  EXPECT_DOUBLE_EQ(stretches[0].rect.height(), 2500.0);
  bool centre = false;
  for (const auto& t : f.of(PPDrawCall::Text))
    if (t.text == "Page 1 of 3") {
      centre = true;
      EXPECT_DOUBLE_EQ(t.rect.top(), 2500.0) << "under the picture";
    }
  EXPECT_TRUE(centre);
}

TEST(PrinterPage, GuidePenStaysForTheImageFramesOfLaterPages) {
  PrinterFixture f;
  f.draw.PPHeaderBitmap = std::make_unique<PPBitmap>(96, 48);
  for (int page = 1; page <= 2; ++page) {
    f.run.PPCurrentPage = page;
    PPComposePrinterPage(f.run, f.draw, f.run.PPCurrentPage);
    f.draw.surface.formFeed();
  }
  auto boxes = f.of(PPDrawCall::Box);
  ASSERT_EQ(boxes.size(), 2u) << "one image frame a page";
  // On page 1 the image frame is drawn before the guides choose their pen, so it has width 1. The
  // surface keeps the guide pen across the form feed, so page 2's frame is drawn with it.
  EXPECT_EQ(boxes[0].penWidth, 1);
  EXPECT_EQ(boxes[1].penWidth, 2);
  EXPECT_EQ(boxes[1].penStyle, PPPenDashDotDot);
  auto lines = f.of(PPDrawCall::Line);
  // Ten guides a page, six across and four down, over two pages.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(lines[0].rect, QRectF(QPointF(0, 0), QPointF(5100, 0)));
  // Guides come before the body on the printer page.
  std::size_t lastLine = 0, firstBody = f.calls.size();
  // The bound of 40 calls keeps page 2's guides out of the search. A firstBody equal to the number
  // of calls means that no body line has been found yet.
  for (std::size_t i = 0; i < f.calls.size(); ++i) {
    if (f.calls[i].kind == PPDrawCall::Line && i < 40) lastLine = i;
    if (f.calls[i].kind == PPDrawCall::Text && f.calls[i].text[0] == 'w' && firstBody == f.calls.size())
      firstBody = i;
  }
  EXPECT_LT(lastLine, firstBody);
  ASSERT_TRUE(f.draw.printer->close());
}

}  // namespace
