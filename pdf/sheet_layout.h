// Where the pages of a sheet that carries several go: each page scaled to
// fit its cell, centred in it, turned a quarter where the cell's orientation
// differs from the page's, the cells in reading order.
#pragma once

#include <vector>

#include "pdf/pdf_page.h"

struct PPSheetLayout {
  double width = 0, height = 0;     // the sheet, points
  std::vector<PPPdfMatrix> cells;   // page space into sheet space, in reading order
};

// A sheet `sheetWidth` by `sheetHeight` of `columns` by `rows` cells, for
// pages `pageWidth` by `pageHeight`. A page turned a quarter has its top
// towards the sheet's left edge.
PPSheetLayout PPGridLayout(double pageWidth, double pageHeight, double sheetWidth,
                           double sheetHeight, int columns, int rows);

// The sheet for `pagesPerSheet` pages `pageWidth` by `pageHeight`: 1 the
// page itself; 2 the same paper turned a quarter (a landscape sheet for
// portrait pages), two cells across it along its longer edge; 4 the same
// paper, two cells by two.
PPSheetLayout PPPagesPerSheetLayout(double pageWidth, double pageHeight, int pagesPerSheet);
