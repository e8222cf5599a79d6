// Finished pages put on sheets of several pages each, in order: each page
// kept by the document as a form, a sheet written once its cells are full
// (the last one when the document ends, with the cells it has).
#pragma once

#include <vector>

#include "pdf/pdf_document.h"
#include "engine/status.h"
#include "pdf/sheet_layout.h"

class PPPdfSheets {
 public:
  // `pagesPerSheet` 2 or 4 (PPPagesPerSheetLayout); the document stays the
  // caller's and must outlive this.
  PPPdfSheets(PPPdfDocument& document, int pagesPerSheet);

  // The next page, in the next cell; a sheet's layout follows its first
  // page's size.
  PPStatus addPage(PPPdfPage page);
  // Writes the sheet begun, if any.
  PPStatus finish();

  std::size_t sheets() const { return sheets_; }

 private:
  PPPdfDocument& document_;
  int perSheet_;
  PPSheetLayout layout_;
  std::vector<PPPdfFormPlacement> placed_;
  std::size_t sheets_ = 0;
};
