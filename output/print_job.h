// Print jobs: every page, the current page or a range, as one document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "compose/compose_state.h"
#include "engine/engine_state.h"

enum PPPrintScope : int32_t { PPPrintAll = 0, PPPrintCurrent = 1, PPPrintRange = 2 };

struct PPPageRange {
  int32_t from = 1, to = 1;
};

// From and To clamped in this order: From below 1 becomes 1, From above the
// page count becomes the page count, To below From becomes From, To above
// the page count becomes the page count.
PPPageRange PPClampPageRange(int32_t from, int32_t to, int32_t maxPages);

struct PPPrintJobRequest {
  PPPrintScope scope = PPPrintAll;
  int32_t fromPage = 0, toPage = 0;  // 0: not given
  std::string fromText, toText;      // the range fields, read when a page is not given
  // Called before each page with its number and the job's page count; the
  // caller keeps its window responsive there.
  std::function<void(int32_t page, int32_t count)> progress;
};

struct PPPrintJobResult {
  int32_t pages = 0;  // pages composed
  bool delivered = false;  // the document reached the spooler or its file
  std::string printer;     // the printer the job went to
  std::string file;        // the built-in printer: the PDF file written
  int jobId = 0;           // a print queue: the job's id on the server
  std::string error;       // why the job was not delivered, when it was not
};

// Attaches the record's printer as the job's document, sets the record's
// orientation, prints the scope's pages (each followed by a form feed, but
// for the current-page job) and closes the document. The printer the preview
// needs is attached again afterwards. PPCurrentPage is left at the last page
// printed. The preview's page state is not touched.
[[nodiscard]] PPPrintJobResult PPPrintJob(PPEngineState& engine, PPComposeState& draw,
                            const PPPrintJobRequest& request);
