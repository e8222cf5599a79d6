// Print jobs: every page, the current page or a range, as one document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "engine/status.h"
#include "printing/queue_job.h"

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
  // Copies, sides and pages per sheet; media and orientation are the
  // printer's own.
  PPQueueJobOptions jobOptions;
  // Called before each page with its number and the job's page count; the
  // caller keeps its window responsive there.
  std::function<void(int32_t page, int32_t count)> progress;
};

// The cause of a job not delivered when nothing else tells it.
extern const char* const kPPJobNotDelivered;  // "it was not delivered"

struct PPPrintJobResult {
  int32_t pages = 0;     // pages composed
  PPStatus status;       // whether the document reached the spooler or its file
  std::string printer;   // the printer the job went to
  std::string file;      // the built-in printer: the PDF file written
  std::string target;    // the built-in printer: the file it was to write
  int jobId = 0;         // a print queue: the job's id on the server
  // Job options asked for that the printer does not offer, as "name=value"
  // ("sides=two-sided-long-edge"); the job went without them. The built-in
  // printer writes one copy, one-sided, 1, 2 or 4 pages per sheet.
  std::vector<std::string> notOffered;
};

// The options of `wanted` (copies, sides, pages per sheet) that `printer`
// takes; the others are named in `notOffered`. For a queue whose description
// cannot be read, all of them: the job then says why.
PPQueueJobOptions PPOfferedJobOptions(const PPPrinter& printer, const PPQueueJobOptions& wanted,
                                      std::vector<std::string>& notOffered);

// Attaches the record's printer as the job's document, sets the record's
// orientation, the paper chosen for it in the run and those of the
// request's job options the printer offers,
// prints the scope's pages (each followed by a form feed, but for the
// current-page job) and closes the document. The printer the preview
// needs is attached again afterwards. PPCurrentPage is left at the last page
// printed. The preview's page state is not touched.
[[nodiscard]] PPPrintJobResult PPPrintJob(PPEngineState& engine, PPComposeState& draw,
                                          const PPPrintJobRequest& request);

// "the job to PRINTER failed: CAUSE" for a job not delivered; `fallback`
// stands for the cause where only kPPJobNotDelivered tells it.
std::string PPJobFailedText(const PPPrintJobResult& job, const std::string& fallback = {});
