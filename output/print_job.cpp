/*
 * Prints a scope of pages as one document and reports how it ended. The printer is attached first,
 * then given its orientation, its paper and the options it offers; the pages are composed on it,
 * and closing it tells whether the document was delivered. The compose state's printer is shared
 * with the preview, so it is released before the job and attached again after it.
 */
#include "output/print_job.h"

#include "compose/printer_page.h"
#include "compose/run_printer.h"
#include "engine/number_forms.h"
#include "printing/cups_queues.h"

// With 12 pages, 0 to 99 becomes 1 to 12, and 5 to 3 becomes 5 to 5. With no pages the result is 0
// to 0, which the caller has to recognise as nothing to print.
PPPageRange PPClampPageRange(int32_t from, int32_t to, int32_t maxPages) {
  if (from < 1) from = 1;
  if (from > maxPages) from = maxPages;
  if (to < from) to = from;
  if (to > maxPages) to = maxPages;
  return {from, to};
}

PPQueueJobOptions PPOfferedJobOptions(const PPPrinter& printer, const PPQueueJobOptions& wanted,
                                      std::vector<std::string>& notOffered) {
  PPQueueJobOptions offered;
  // Without a description the queue judges them itself, and the job says why
  // it failed.
  PPQueueDescription queue;
  // The queue is asked for its description only when an option is wanted; the built-in printer has
  // none to ask for.
  if (!printer.isPdf() && (wanted.copies || wanted.sides || wanted.numberUp)) {
    queue = PPDescribeQueue(printer.name());
    if (!queue.error.empty()) {
      offered.copies = wanted.copies;
      offered.sides = wanted.sides;
      offered.numberUp = wanted.numberUp;
      return offered;
    }
  }
  // The built-in printer writes one copy, one-sided, and lays out 1, 2 or 4
  // pages per sheet itself.
  if (wanted.copies) {
    const int c = *wanted.copies;
    if (printer.isPdf() ? c == 1 : c >= queue.copiesMin && c <= queue.copiesMax) offered.copies = c;
    else notOffered.push_back("copies=" + std::to_string(c));
  }
  if (wanted.sides) {
    const std::string keyword = PPJobSidesKeyword(*wanted.sides);
    if (printer.isPdf() ? *wanted.sides == PPJobSides::OneSided : queue.offersSides(keyword))
      offered.sides = wanted.sides;
    else notOffered.push_back("sides=" + keyword);
  }
  if (wanted.numberUp) {
    const int up = *wanted.numberUp;
    if (printer.isPdf() ? up == 1 || up == 2 || up == 4 : queue.offersNumberUp(up))
      offered.numberUp = up;
    else notOffered.push_back("number-up=" + std::to_string(up));
  }
  return offered;
}

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what makes this one visible elsewhere.
const char* const kPPJobNotDelivered = "it was not delivered";

std::string PPJobFailedText(const PPPrintJobResult& job, const std::string& fallback) {
  const std::string printer = job.printer.empty() ? std::string("the printer") : job.printer;
  std::string reason = job.status.error;
  // The general text counts as no cause at all, so a fallback replaces it, while a specific cause
  // is kept.
  if ((reason.empty() || reason == kPPJobNotDelivered) && !fallback.empty()) reason = fallback;
  if (reason.empty()) reason = kPPJobNotDelivered;
  return "the job to " + printer + " failed: " + reason;
}

PPPrintJobResult PPPrintJob(PPEngineState& engine, PPComposeState& draw,
                            const PPPrintJobRequest& request) {
  PPPrintJobResult result;
  // The surface may still be drawing on the old printer, so it is detached before that printer is
  // destroyed.
  if (draw.surface.printer()) draw.surface.detach();
  draw.printer.reset();
  draw.printer = PPPrinter::attach(std::string(PPReadText(engine.settings.PPPrinterName)));
  if (draw.printer) {
    draw.printer->setOrientation(PPPrinterOrientationFor(engine.settings.PPOrientation));
    PPApplyPaperChoice(draw);
    draw.printer->jobOptions = PPOfferedJobOptions(*draw.printer, request.jobOptions, result.notOffered);
  }

  // Every page of the scope but the current one is followed by a form feed.
  auto printPages = [&](int32_t from, int32_t to, int32_t count) {
    PPComposePrinterPages(engine, draw, from, to, [&](int32_t page) {
      if (request.progress) request.progress(page, count);
    });
    // A document without pages arrives here as 1 to 0: the page count and the current page then
    // stay as they were.
    if (to < from) return;
    result.pages += to - from + 1;
    engine.PPCurrentPage = to;  // the job leaves the last page it printed current
  };

  switch (request.scope) {
    case PPPrintAll:
      printPages(1, engine.PPMaxPages, engine.PPMaxPages);
      break;
    case PPPrintCurrent:
      if (request.progress) request.progress(engine.PPCurrentPage, 1);
      PPComposePrinterPage(engine, draw, engine.PPCurrentPage);
      ++result.pages;
      break;
    case PPPrintRange: {
      int32_t from = PPIntFromText(request.fromText), to = PPIntFromText(request.toText);
      // A page number other than 0 wins over the text of its field, each end on its own.
      if (request.fromPage) from = request.fromPage;
      if (request.toPage) to = request.toPage;
      const PPPageRange range = PPClampPageRange(from, to, engine.PPMaxPages);
      if (range.from >= 1) printPages(range.from, range.to, range.to - range.from + 1);
      break;
    }
  }

  if (draw.surface.printer()) draw.surface.detach();
  // The failure stands unless closing says otherwise: it remains when no printer was attached, and
  // when closing succeeds although no page was composed.
  result.status = PPStatus::failure(kPPJobNotDelivered);
  if (draw.printer) {
    result.printer = draw.printer->name();
    PPStatus closed = draw.printer->close();
    if (!closed.ok() || result.pages > 0) result.status = std::move(closed);
    result.file = draw.printer->lastJobFile();
    result.target = draw.printer->documentFile();
    result.jobId = draw.printer->lastJobId();
  }
  draw.printer.reset();
  // The preview goes on measuring and switching orientation on its printer.
  (void)PPAttachPrinter(engine, draw);
  return result;
}
