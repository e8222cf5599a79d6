/*
 * Gathers pages into sheets: each page is stored in the document as a form at once, and the sheet
 * showing them is written when its cells are full or finish is called.
 */
#include "pdf/sheet_writer.h"

#include <utility>

PPPdfSheets::PPPdfSheets(PPPdfDocument& document, int pagesPerSheet)
    : document_(document), perSheet_(pagesPerSheet < 1 ? 1 : pagesPerSheet) {}

PPStatus PPPdfSheets::addPage(PPPdfPage page) {
  // The first page of a sheet fixes the layout for the rest, whatever their sizes.
  if (placed_.empty()) layout_ = PPPagesPerSheetLayout(page.width, page.height, perSheet_);
  PPPdfFormPlacement placement;
  if (PPStatus status = document_.addForm(std::move(page), placement.form); !status.ok())
    return status;
  if (placed_.size() < layout_.cells.size()) placement.matrix = layout_.cells[placed_.size()];
  placed_.push_back(placement);
  if (placed_.size() >= layout_.cells.size()) return finish();
  return {};
}

PPStatus PPPdfSheets::finish() {
  if (placed_.empty()) return {};
  const std::vector<PPPdfFormPlacement> sheet = std::move(placed_);
  placed_.clear();
  ++sheets_;
  return document_.addSheet(layout_.width, layout_.height, sheet);
}
