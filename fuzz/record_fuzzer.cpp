// The record's bytes through a headless preview run: pagination, the first
// and the last page composed on the page view, every page printed to the
// built-in PDF printer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/dialog_responder.h"
#include "engine/graphics_objects.h"
#include "engine/pagination.h"
#include "fuzz/fuzz_support.h"
#include "output/print_job.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"
#include "printing/printer.h"

namespace {

const char kDocument[] =
    "Folioscope fuzz document, first line with several words to wrap\r\n"
    "    an indented line\r\n"
    ".Page\r\n"
    "second page\f\r\n"
    "\r\n"
    "a_long_word_without_any_blank_that_cannot_be_wrapped_at_all_anywhere\r\n"
    "last line";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PPFuzzStartApplication();
  // Message boxes (a printer that can't be attached) are answered at once.
  static const PPDialogResponderScope responder([](const PPDialogRequest&) {
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A shorter input fills the record from the start, as a short file loads
  // over the host's defaults.
  PPHostContext host;
  host.programFolder = PPFuzzFolder() + "/";
  PPSettings s = PPDefaultSettings(host);
  std::memcpy(&s, data, size < sizeof s ? size : sizeof s);
  // The queue is always the built-in printer, so that every input prints.
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);

  const int objects = PPGraphicsObjectCount();
  PPPreviewRun* run = PPStartPreviewRun(s, kDocument);
  if (!run) std::abort();  // the built-in printer is always there
  run->engine.PPCurrentPage = run->engine.PPMaxPages;
  PPComposePage(*run);

  const std::string pdf = PPFuzzFolder() + "/job.pdf";
  {
    const PPPdfOutputScope pdfOutput(pdf);
    PPPrintJobRequest request;
    request.scope = PPPrintAll;
    (void)PPPrintJob(run->engine, run->draw, request);
  }
  std::remove(pdf.c_str());
  PPDiscardPreviewRun();
  if (PPGraphicsObjectCount() != objects) std::abort();
  return 0;
}
