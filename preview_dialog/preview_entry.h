// The preview run from the entry call to its return.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scoped_value.h"
#include "engine/shared_text.h"
#include "output/print_job.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/preview_run.h"

// Builds the run for `settings` and `text` (dialog, images, printer, metrics,
// fonts, pages, the first page composed), the dialog not shown. Null when no
// printer could be attached or fontconfig gives no face for the body font:
// the message has been shown and nothing is left.
PPPreviewRun* PPStartPreviewRun(const PPSettings& settings, PPSharedText text);
// Opens the built dialog without a modal loop (tests drive it from here).
void PPOpenPreviewDialog(PPPreviewRun& run);
// Runs the built dialog modally until it is closed.
void PPShowPreviewDialog(PPPreviewRun& run);
// Copies the record and the page lines back and ends the run.
void PPFinishPreviewRun(PPSettings& settings, std::string& text);
// Ends the run without copying anything back (the quiet path, a failed
// start, a run that only measured): its dialog too, when it still exists.
void PPDiscardPreviewRun();

// Told before each page the quiet path prints: the page and the page count.
using PPQuietProgress = std::function<void(int32_t page, int32_t pages)>;
// The quiet path's progress for the lifetime of the scope; the one set
// before comes back at its end.
class PPQuietProgressScope {
 public:
  explicit PPQuietProgressScope(PPQuietProgress progress);

 private:
  PPScopedValue<PPQuietProgress> value_;
};

// Told what the quiet path's job came to, once it has ended.
using PPQuietOutcome = std::function<void(const PPPrintJobResult& job)>;
// The quiet path's outcome hook for the lifetime of the scope.
class PPQuietOutcomeScope {
 public:
  explicit PPQuietOutcomeScope(PPQuietOutcome outcome);

 private:
  PPScopedValue<PPQuietOutcome> value_;
};
