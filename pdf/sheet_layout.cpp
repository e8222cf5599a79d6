/*
 * Works out one matrix per cell that scales, centres and, where needed, turns a page. The
 * pages-per-sheet choice settles paper size and grid, the grid walks its cells, and placeInCell
 * computes each matrix.
 */
#include "pdf/sheet_layout.h"

#include <algorithm>

namespace {

// A square counts as portrait.
bool landscape(double width, double height) { return width > height; }

PPPdfMatrix placeInCell(double pageWidth, double pageHeight, double left, double bottom,
                        double cellWidth, double cellHeight) {
  PPPdfMatrix m;
  if (landscape(pageWidth, pageHeight) == landscape(cellWidth, cellHeight)) {
    // The smaller ratio fits both directions; the space left in the other is halved to centre the
    // page.
    const double s = std::min(cellWidth / pageWidth, cellHeight / pageHeight);
    m.a = m.d = s;
    m.e = left + (cellWidth - s * pageWidth) / 2;
    m.f = bottom + (cellHeight - s * pageHeight) / 2;
    return m;
  }
  // A quarter turn counter-clockwise: (x, y) goes to (e - s y, f + s x).
  const double s = std::min(cellWidth / pageHeight, cellHeight / pageWidth);
  m.a = m.d = 0;
  m.b = s;
  m.c = -s;
  // x falls as the page's y grows, so e is the right edge of the turned page. A 600 by 800 page in
  // a 400 by 300 cell gets s = 0.5 and e = left + 400, putting its top at left.
  m.e = left + (cellWidth - s * pageHeight) / 2 + s * pageHeight;
  m.f = bottom + (cellHeight - s * pageWidth) / 2;
  return m;
}

}  // namespace

PPSheetLayout PPGridLayout(double pageWidth, double pageHeight, double sheetWidth,
                           double sheetHeight, int columns, int rows) {
  PPSheetLayout layout;
  layout.width = sheetWidth;
  layout.height = sheetHeight;
  // Written as !(x > 0) so that NaN is refused too; the layout then has a size but no cells.
  if (columns < 1 || rows < 1 || !(pageWidth > 0) || !(pageHeight > 0)) return layout;
  const double cellWidth = sheetWidth / columns, cellHeight = sheetHeight / rows;
  // Rows count from the top while PDF's y runs upwards: two rows on an 800 point sheet have their
  // bottoms at 400 and 0.
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      layout.cells.push_back(placeInCell(pageWidth, pageHeight, column * cellWidth,
                                         sheetHeight - (row + 1) * cellHeight, cellWidth,
                                         cellHeight));
  return layout;
}

PPSheetLayout PPPagesPerSheetLayout(double pageWidth, double pageHeight, int pagesPerSheet) {
  if (pagesPerSheet == 2) {
    const double width = pageHeight, height = pageWidth;  // the paper turned
    return landscape(width, height) ? PPGridLayout(pageWidth, pageHeight, width, height, 2, 1)
                                    : PPGridLayout(pageWidth, pageHeight, width, height, 1, 2);
  }
  if (pagesPerSheet == 4) return PPGridLayout(pageWidth, pageHeight, pageWidth, pageHeight, 2, 2);
  return PPGridLayout(pageWidth, pageHeight, pageWidth, pageHeight, 1, 1);
}
