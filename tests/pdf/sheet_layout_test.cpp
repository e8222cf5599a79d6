// Where pages go on a sheet of several: inside their cells, as large as
// they fit, upright or turned a quarter, in reading order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdf/sheet_layout.h"

namespace {

struct Point {
  double x, y;
};

Point apply(const PPPdfMatrix& m, double x, double y) {
  return {m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f};
}

struct Box {
  double left, bottom, right, top;
};

Box boxOf(const PPPdfMatrix& m, double width, double height) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (const Point corner : {apply(m, 0, 0), apply(m, width, 0), apply(m, 0, height),
                             apply(m, width, height)}) {
    b.left = std::min(b.left, corner.x);
    b.right = std::max(b.right, corner.x);
    b.bottom = std::min(b.bottom, corner.y);
    b.top = std::max(b.top, corner.y);
  }
  return b;
}

constexpr double kA4W = 595.2756, kA4H = 841.8898;

TEST(SheetLayout, PagesFillTheirCellsInReadingOrder) {
  struct Case {
    const char* name;
    double pageWidth, pageHeight;
    int perSheet;
    double sheetWidth, sheetHeight;
    int columns, rows;
    bool turned;
  };
  const Case cases[] = {
      {"1 portrait", 612, 792, 1, 612, 792, 1, 1, false},
      {"2 portrait", kA4W, kA4H, 2, kA4H, kA4W, 2, 1, false},
      {"2 landscape", 792, 612, 2, 612, 792, 1, 2, false},
      {"4 portrait", 612, 792, 4, 612, 792, 2, 2, false},
      {"4 landscape", kA4H, kA4W, 4, kA4H, kA4W, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PPSheetLayout layout = PPPagesPerSheetLayout(c.pageWidth, c.pageHeight, c.perSheet);
    EXPECT_DOUBLE_EQ(layout.width, c.sheetWidth);
    EXPECT_DOUBLE_EQ(layout.height, c.sheetHeight);
    ASSERT_EQ(layout.cells.size(), static_cast<std::size_t>(c.columns * c.rows));
    const double cellWidth = c.sheetWidth / c.columns, cellHeight = c.sheetHeight / c.rows;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
      SCOPED_TRACE(i);
      const PPPdfMatrix& m = layout.cells[i];
      const int column = static_cast<int>(i) % c.columns, row = static_cast<int>(i) / c.columns;
      // Row 0 is the top one: PDF space grows upward.
      const Box cell{column * cellWidth, c.sheetHeight - (row + 1) * cellHeight,
                     (column + 1) * cellWidth, c.sheetHeight - row * cellHeight};
      const Box placed = boxOf(m, c.pageWidth, c.pageHeight);
      EXPECT_GE(placed.left, cell.left - 1e-6);
      EXPECT_LE(placed.right, cell.right + 1e-6);
      EXPECT_GE(placed.bottom, cell.bottom - 1e-6);
      EXPECT_LE(placed.top, cell.top + 1e-6);
      // As large as fits: it touches two opposite sides, centred between the others.
      const bool fillsWidth = std::abs(placed.right - placed.left - cellWidth) < 1e-6;
      const bool fillsHeight = std::abs(placed.top - placed.bottom - cellHeight) < 1e-6;
      EXPECT_TRUE(fillsWidth || fillsHeight);
      EXPECT_NEAR(placed.left - cell.left, cell.right - placed.right, 1e-6);
      EXPECT_NEAR(placed.bottom - cell.bottom, cell.top - placed.top, 1e-6);
      // Not stretched: one scale both ways.
      const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
      EXPECT_NEAR(sx, sy, 1e-9);
      EXPECT_EQ(m.b != 0, c.turned);
    }
  }
}

TEST(SheetLayout, APageOfTheOtherOrientationIsTurnedWithItsTopToTheLeft) {
  // Portrait pages in the landscape cells of a portrait sheet cut in two.
  const PPSheetLayout layout = PPGridLayout(612, 792, 612, 792, 1, 2);
  ASSERT_EQ(layout.cells.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PPPdfMatrix& m = layout.cells[i];
    const Box placed = boxOf(m, 612, 792);
    // Turned, the page's height runs across the cell; its width fills the
    // cell's height.
    EXPECT_NEAR(placed.top - placed.bottom, 396, 1e-6);
    EXPECT_NEAR((placed.top - placed.bottom) / (placed.right - placed.left), 612.0 / 792, 1e-9);
    // The page's top edge (y = 792 in its space) lies along the left.
    const Point topLeft = apply(m, 0, 792), topRight = apply(m, 612, 792);
    EXPECT_NEAR(topLeft.x, placed.left, 1e-6);
    EXPECT_NEAR(topRight.x, placed.left, 1e-6);
    EXPECT_LT(topLeft.y, topRight.y);  // its left edge at the bottom
    EXPECT_GT(placed.bottom, i == 0 ? 396 - 1e-6 : -1e-6);
    EXPECT_LT(placed.top, i == 0 ? 792 + 1e-6 : 396 + 1e-6);
  }
}

TEST(SheetLayout, NoCellsForAPageWithoutSize) {
  EXPECT_TRUE(PPGridLayout(0, 792, 612, 792, 2, 1).cells.empty());
  EXPECT_TRUE(PPGridLayout(612, std::nan(""), 612, 792, 2, 1).cells.empty());
  EXPECT_TRUE(PPGridLayout(612, 792, 612, 792, 0, 1).cells.empty());
}

}  // namespace
