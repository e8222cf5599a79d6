// The page view on a screen of two device pixels a pixel (the tests run
// with QT_SCALE_FACTOR=2): the page is drawn at the screen's own pixels,
// and everything measured in logical pixels is as on a screen of one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/sample_texts.h"
#include "output/page_export.h"
#include "preview_dialog/preview_recompute.h"
#include "preview_fixture.h"

namespace {

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What one composition shows, in logical pixels, and its pixels.
struct Composed {
  QRect page, text;
  QSize canvasSize, scrollRange;
  QImage canvas, cutOut;
};

Composed composeAt(PreviewFixture& f, qreal ratio) {
  PPCanvasView& view = *f.run->draw.pageView;
  view.setFixedPixelRatio(ratio);
  PPRecompute(*f.run, PPStale::Page);
  settle();
  const PPComposeState& d = f.run->draw;
  const PPPlacement& p = d.placement;
  Composed c;
  c.page = QRect(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW, p.PPPreviewH);
  c.text = QRect(QPoint(d.PPTextLeft, d.PPTextTop), QPoint(d.PPTextRight, d.PPTextBottom));
  c.canvasSize = view.canvasSize();
  c.scrollRange = QSize(view.horizontalScrollBar()->maximum(), view.verticalScrollBar()->maximum());
  c.canvas = view.canvas();
  c.cutOut = PPCutOutPage(f.run->draw)->image();
  return c;
}

int grey(QRgb p) { return qGray(p); }

// Of the aligned 2 x 2 blocks of `image` within `area` (device pixels)
// that hold ink, the share whose four pixels are not all alike: none where
// each logical pixel is one pixel drawn twice across and down.
double unevenInkBlocks(const QImage& image, const QRect& area) {
  int inked = 0, uneven = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y), c = image.pixel(x, y + 1),
                 e = image.pixel(x + 1, y + 1);
      if (std::min({grey(a), grey(b), grey(c), grey(e)}) > 160) continue;
      ++inked;
      uneven += !(a == b && a == c && a == e);
    }
  return inked ? double(uneven) / inked : 0.0;
}

// The mean difference of the grey of two images of one size, 0 to 255.
double meanGreyDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(grey(a.pixel(x, y)) - grey(b.pixel(x, y)));
  return sum / (double(a.width()) * a.height());
}

QImage reduced(const QImage& image, QSize size) {
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(HighDpi, TheScreenHasTwoDevicePixelsAPixel) {
  PreviewFixture f(pagedDocument(2), 7);
  ASSERT_EQ(f.run->draw.pageView->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  EXPECT_EQ(f.run->draw.pageView->pixelRatio(), 2.0) << "the first page is drawn at it";
  EXPECT_EQ(f.run->draw.PPScreenPPIx, 96) << "pixels per inch are logical ones";
}

// At 100 %, two pages side by side and 400 % (scroll bars both ways): the
// canvas holds twice the pixels each way and its text is drawn at them, not
// doubled; the page rectangle, the text rectangle, the canvas, the scroll
// ranges and the cut-out page (copied and saved) are those of a screen of
// one device pixel a pixel, and so is where what they show lies.
TEST(HighDpi, ThePageIsDrawnAtDevicePixelsWithItsLogicalGeometry) {
  for (int zoom : {7, 2, 9}) {
    SCOPED_TRACE(testing::Message() << "zoom level " << zoom);
    PreviewFixture f(PPRepeatTrimmed(PPWelcomeBlock(), 6), zoom);
    const Composed one = composeAt(f, 1);
    const Composed two = composeAt(f, 0);  // the screen's

    ASSERT_EQ(two.canvas.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.canvas.size(), two.canvasSize * 2);
    EXPECT_EQ(one.canvas.size(), one.canvasSize);
    EXPECT_EQ(two.page, one.page);
    EXPECT_EQ(two.text, one.text);
    EXPECT_EQ(two.canvasSize, one.canvasSize);
    EXPECT_EQ(two.scrollRange, one.scrollRange);
    if (zoom == 9) {
      EXPECT_GT(two.scrollRange.width() * two.scrollRange.height(), 0);
    }
    EXPECT_EQ(two.cutOut.size(), one.page.size()) << "the page image keeps its logical size";
    EXPECT_EQ(one.cutOut.size(), one.page.size());

    const QRect text = two.text.intersected(QRect(QPoint(0, 0), two.canvasSize));
    const QRect deviceText(text.topLeft() * 2, text.size() * 2);
    EXPECT_GE(unevenInkBlocks(two.canvas, deviceText), 0.3) << "text edges at device pixels";
    EXPECT_EQ(unevenInkBlocks(one.canvas.scaled(two.canvas.size()), deviceText), 0.0)
        << "a page drawn at 1 and doubled has no uneven block";

    // Reduced to a quarter each way, what shows lies where it lies at 1.
    const auto quarter = [](const QImage& image, QSize logical) {
      return reduced(image, logical / 4);
    };
    EXPECT_LT(meanGreyDifference(quarter(two.canvas, one.canvasSize),
                                 quarter(one.canvas, one.canvasSize)),
              2.5);
    EXPECT_LT(meanGreyDifference(quarter(two.cutOut, one.page.size()),
                                 quarter(one.cutOut, one.page.size())),
              2.5);
  }
}

// Drawn at another ratio than the screen's (as after a move from another
// screen), the page view draws its page anew at the screen's once shown.
TEST(HighDpi, ThePageIsDrawnAnewAtTheRatioOfTheScreenItShowsOn) {
  PreviewFixture f(PPRepeatTrimmed(PPWelcomeBlock(), 2), 7);
  PPCanvasView& view = *f.run->draw.pageView;
  composeAt(f, 1);
  ASSERT_EQ(view.pixelRatio(), 1.0);
  view.setFixedPixelRatio(0);
  (void)view.grab();  // shown once
  settle();
  EXPECT_EQ(view.pixelRatio(), 2.0);
  EXPECT_EQ(view.canvas().size(), view.canvasSize() * 2);
}

}  // namespace
