#include "cli/print_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/command_parts.h"
#include "cli/exit_status.h"
#include "cli/print_report.h"
#include "cli/toolkit_messages.h"
#include "printing/printer.h"
#include "output/print_job.h"

namespace {

namespace fs = std::filesystem;

// Why the job went to another printer than the record names, for the line
// that reports it; empty when it went where it was sent.
std::string fallbackNote(const std::string& named, const std::string& used, bool queuesExist) {
  if (named.empty()) return used == kPPPdfPrinterName && !queuesExist ? "no print queue found" : "";
  return named == used ? "" : named + " not available";
}

// The one line about job options the job went without, or empty.
std::string leftOutText(const PPPrintJobResult& job) {
  if (job.notOffered.empty()) return {};
  std::string options;
  for (const std::string& option : job.notOffered)
    options += (options.empty() ? "" : ", ") + option;
  if (job.printer == kPPPdfPrinterName)
    return std::string(kPPPdfPrinterName) + " writes one copy, one-sided: " + options +
           " left out";
  return job.printer + " does not offer " + options + "; the job went without " +
         (job.notOffered.size() == 1 ? "it" : "them");
}

// With -o, the job goes to the built-in printer, into `out` (absolute).
PPStatus pdfOutput(const PPCliOptions& o, PPSettings& s, std::string& out) {
  if (o.output.empty()) return PPStatus::success();
  if (PPStatus folder = PPRefuseFolder(o.output); !folder.ok()) return folder;
  if (PPPdfPrinterHidden())
    return PPStatus::failure(std::string("printer not available: ") + kPPPdfPrinterName);
  out = fs::absolute(o.output).string();
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  return PPStatus::success();
}

// The job of every page, or of the range of quiet mode 2 (--pages, or the
// record's); its progress a line on a terminal that rewrites itself, a
// tenth of a second apart at most.
PPPrintJobRequest requestFor(const PPCliOptions& o, PPSettings& s, const std::string& label) {
  PPPrintJobRequest request;
  request.scope = PPPrintAll;
  if (s.PPQuietMode == 2) {
    request.scope = PPPrintRange;
    request.fromPage = s.PPQuietFrom;
    request.toPage = s.PPQuietTo;
  } else {
    s.PPQuietMode = 1;  // a run that only prints: no page is drawn for the screen
  }
  request.jobOptions = o.jobOptions;
  if (o.quiet || !isatty(STDERR_FILENO)) return request;
  request.progress = [label, last = std::chrono::steady_clock::time_point()](
                         int32_t page, int32_t pages) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (page != 1 && page != pages && now - last < std::chrono::milliseconds(100)) return;
    last = now;
    std::fprintf(stderr, "\r%sprinting page %d of %d", label.c_str(), page, pages);
    if (page == pages) std::fprintf(stderr, "\n");
  };
  return request;
}

// Whether there is a print queue beside the built-in printer.
bool queuesExist() {
  const auto printers = PPPrinter::availableNames();
  return std::any_of(printers.begin(), printers.end(),
                     [](const std::string& p) { return p != kPPPdfPrinterName; });
}

// What came of a job sent to the printer the record names (`named`): its
// failure, else its lines.
PPStatus reportJob(const PPCliOptions& o, PPPrintJobResult job, const std::string& named,
                   const std::string& label) {
  if (!job.status.ok()) {
    const std::string toolkit = PPLastToolkitMessage();
    if (!job.file.empty()) {
      std::string cause = job.status.error;
      if (cause == kPPJobNotDelivered) cause = toolkit;
      job.status.error = "cannot write " + job.file + (cause.empty() ? "" : ": " + cause);
    }
    return PPStatus::failure(label + PPJobFailedText(job, toolkit));
  }
  if (const std::string leftOut = leftOutText(job); !leftOut.empty())
    PPWriteCliLine(label + leftOut);
  if (!o.quiet) {
    const bool queues = !named.empty() || queuesExist();
    PPWriteCliLine(label + PPJobDoneText(job, fallbackNote(named, job.printer, queues)));
  }
  return PPStatus::success();
}

// One FILE's job; `label` goes before its lines ("notes.txt: " when there
// are several).
PPStatus printOne(const PPCliOptions& o, PPSettings s, const std::string& file,
                  const std::string& label) {
  PPSharedText text;
  std::string out;
  if (PPStatus read = PPCliDocument(o, file, s, text); !read.ok()) return read;
  if (PPStatus output = pdfOutput(o, s, out); !output.ok()) return output;
  const PPPdfOutputScope into(out);
  const PPPrintJobRequest request = requestFor(o, s, label);
  const std::string named(PPReadText(s.PPPrinterName));
  PPForgetToolkitMessage();
  const PPWindowlessRun windowless(s, std::move(text), o.quiet);
  PPPreviewRun* run = windowless.run;
  if (!run) return windowless.status();
  const int32_t pages = run->engine.PPMaxPages;
  if (o.pages && o.pages->first > pages)
    return PPStatus::failure(label + "page " + std::to_string(o.pages->first) +
                             " is beyond the last page, " + std::to_string(pages));
  PPPrintJobResult job = PPPrintJob(run->engine, run->draw, request);
  if (PPStatus shown = windowless.status(); !shown.ok()) return shown;
  if (job.file.empty() && job.printer == kPPPdfPrinterName) job.file = out;
  return reportJob(o, std::move(job), named, label);
}

}  // namespace

int PPRunPrintCommand(const PPCliOptions& o) {
  PPSettings s;
  if (PPStatus record = PPCliRecord(o, false, s); !record.ok()) return PPExitStatus(record);
  int status = kPPExitSuccess;
  for (const std::string& file : o.files) {
    const std::string label = o.files.size() > 1 ? file + ": " : std::string();
    if (PPStatus printed = printOne(o, s, file, label); !printed.ok())
      status = PPExitStatus(printed);
  }
  return status;
}
