// The preview page's text rectangle and guides where every margin, dead zone
// and band differs from the others, so that no side can stand in for another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/page_fixture.h"

namespace {

// Printer pixels at 600 per inch, and inches.
constexpr int32_t kDeadLeft = 120, kDeadTop = 180, kDeadRight = 90, kDeadBottom = 240;
// In inches the dead zones are 0.2, 0.3, 0.15 and 0.4, so no two distances of the page are equal
// and a swapped side shows up as a wrong coordinate.
constexpr float kLeft = 0.3f, kTop = 0.7f, kRight = 1.1f, kBottom = 1.5f;
constexpr float kHeader = 0.5f, kFooter = 0.8f;

// To the nearest integer, halves to the even neighbour.
double rounded(double v) { return std::nearbyint(v); }

// Where the page should lie, worked out from the record and the placement.
struct Expected {
  double textLeft, textTop, textRight, textBottom;
  std::vector<double> rows;     // y of the six horizontal guides
  std::vector<double> columns;  // x of the four vertical guides
};

// Works in canvas pixels. The zoom is the drawn page width over the paper's full width on screen:
// 408 pixels for 8.5 inches at 96 per inch give 0.5. The casts to float round the zoom and the
// ratios to single precision before they are used.
Expected expectedFor(const PPPlacement& p, double sx, double sy, float paperWidth) {
  const double x0 = p.PPPreviewX0, y0 = p.PPPreviewY0, w = p.PPPreviewW, h = p.PPPreviewH;
  const double z = static_cast<float>(w / (sx * paperWidth));
  const double rx = static_cast<float>(sx / 600.0), ry = static_cast<float>(sy / 600.0);
  const double top = ry * kDeadTop * z + y0, bottom = h + y0 - ry * kDeadBottom * z;
  Expected e;
  // Text edges are rounded once, from the whole sum, while each guide below starts from the
  // rounded guide before it. The two can differ by a pixel: at zoom 0.5 on a page 528 high with y0
  // at 0, textBottom is 398.4, so 398, but the guides go 509, 471, 399.
  e.textLeft = rounded(rx * kDeadLeft * z + x0 + sx * kLeft * z);
  e.textTop = rounded(top + sy * (double{kTop} + kHeader) * z);
  e.textRight = rounded(w + x0 - rx * kDeadRight * z - sx * kRight * z);
  e.textBottom = rounded(bottom - sy * (double{kBottom} + kFooter) * z);
  const double y1 = rounded(top), y2 = rounded(y1 + sy * kHeader * z);
  const double y4 = rounded(bottom), y5 = rounded(y4 - sy * kFooter * z);
  e.rows = {y1, y2, rounded(y2 + sy * kTop * z), y4, y5, rounded(y5 - sy * kBottom * z)};
  const double x1 = rounded(rx * kDeadLeft * z + x0), x3 = rounded(w + x0 - rx * kDeadRight * z);
  e.columns = {x1, rounded(x1 + sx * kLeft * z), x3, rounded(x3 - sx * kRight * z)};
  return e;
}

TEST(UnequalMargins, TextRectangleAndEveryGuideFollowTheirOwnSide) {
  for (int zoom : {7, 5, 1}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    PageFixture f(numberedLines(5), zoom);
    PPSettings& s = f.run.settings;
    s.PPMarginLeft = kLeft;
    s.PPMarginTop = kTop;
    s.PPMarginRight = kRight;
    s.PPMarginBottom = kBottom;
    // The height is held both in the settings and in the run, and the two are set together.
    s.PPHeaderHeight = f.run.PPHeader = kHeader;
    s.PPFooterHeight = f.run.PPFooter = kFooter;
    s.PPMarginOutlines = 1;
    // The printable area is what the dead zones leave: 5100 - 120 - 90 = 4890 by 6600 - 180 - 240
    // = 6180. It must be in place before relayout.
    f.run.printerMetrics = PPComputePrinterMetrics(
        {5100, 6600, 600, 600, kDeadLeft, kDeadTop, 5100 - kDeadLeft - kDeadRight,
         6600 - kDeadTop - kDeadBottom});
    f.relayout();
    f.compose();

    const PPPlacement& p = f.draw.placement;
    // Read after composing, so that the expectation uses the placement the page was drawn with.
    const Expected e = expectedFor(p, f.draw.PPScreenPPIx, f.draw.PPScreenPPIy, s.PPPaperWidth);
    EXPECT_EQ(f.draw.PPTextLeft, e.textLeft);
    EXPECT_EQ(f.draw.PPTextTop, e.textTop);
    EXPECT_EQ(f.draw.PPTextRight, e.textRight);
    EXPECT_EQ(f.draw.PPTextBottom, e.textBottom);
    // The wrap width is the distance between the rounded edges, not a rounded width.
    EXPECT_EQ(f.run.metrics.PPMaxTextWidth, e.textRight - e.textLeft);

    std::vector<double> rows, columns;
    const PPDrawCall* textBox = nullptr;
    for (const PPDrawCall& c : f.calls) {
      if (c.kind == PPDrawCall::Box && c.colour == 0x0000FF) textBox = &c;
      if (c.kind != PPDrawCall::Line) continue;
      // A line without height is a horizontal guide and must span the whole page width; any other
      // must be vertical and span the whole height.
      if (c.rect.height() == 0) {
        rows.push_back(c.rect.top());
        EXPECT_EQ(c.rect.left(), p.PPPreviewX0);
        EXPECT_EQ(c.rect.right(), p.PPPreviewX0 + p.PPPreviewW);
      } else {
        columns.push_back(c.rect.left());
        EXPECT_EQ(c.rect.width(), 0);
        EXPECT_EQ(c.rect.top(), p.PPPreviewY0);
        EXPECT_EQ(c.rect.bottom(), p.PPPreviewY0 + p.PPPreviewH);
      }
    }
    // Compares order as well as position, so the guides must be drawn in the sequence of
    // Expected::rows.
    EXPECT_EQ(rows, e.rows) << "printable top, header, top margin; printable bottom, footer, "
                               "bottom margin";
    EXPECT_EQ(columns, e.columns) << "printable left, left margin; printable right, right margin";
    ASSERT_NE(textBox, nullptr) << "the red text rectangle";
    EXPECT_EQ(textBox->rect, QRectF(QPointF(e.textLeft, e.textTop),
                                    QPointF(e.textRight, e.textBottom)));
  }
}

}  // namespace
