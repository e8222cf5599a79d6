#include "cli/print_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/command_parts.h"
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

// One FILE's job; `label` goes before its lines ("notes.txt: " when there
// are several).
void printOne(const PPCliOptions& o, PPSettings s, const std::string& file,
              const std::string& label) {
  std::string text = PPCliDocument(o, file, s);
  std::string out;
  if (!o.output.empty()) {
    PPRefuseFolder(o.output);
    if (PPPdfPrinterHidden())
      throw PPCliError{1, std::string("printer not available: ") + kPPPdfPrinterName};
    out = fs::absolute(o.output).string();
    PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  }
  const PPPdfOutputScope pdfOutput(out);
  PPPrintJobRequest request;
  request.scope = PPPrintAll;
  // Quiet mode 2 (--pages, or the record's) prints its range.
  if (s.PPQuietMode == 2) {
    request.scope = PPPrintRange;
    request.fromPage = s.PPQuietFrom;
    request.toPage = s.PPQuietTo;
  } else {
    s.PPQuietMode = 1;  // a run that only prints: no page is drawn for the screen
  }
  request.jobOptions = o.jobOptions;
  if (!o.quiet && isatty(STDERR_FILENO)) {
    // A line that rewrites itself, a tenth of a second apart at most.
    request.progress = [label, last = std::chrono::steady_clock::time_point()](
                           int32_t page, int32_t pages) mutable {
      const auto now = std::chrono::steady_clock::now();
      if (page != 1 && page != pages && now - last < std::chrono::milliseconds(100)) return;
      last = now;
      std::fprintf(stderr, "\r%sprinting page %d of %d", label.c_str(), page, pages);
      if (page == pages) std::fprintf(stderr, "\n");
    };
  }
  const std::string named(PPReadText(s.PPPrinterName));
  bool queuesExist = true;
  if (named.empty()) {
    const auto printers = PPPrinter::availableNames();
    queuesExist = std::any_of(printers.begin(), printers.end(),
                              [](const std::string& p) { return p != kPPPdfPrinterName; });
  }
  PPForgetToolkitMessage();
  const PPWindowlessRun windowless(s, std::move(text), o.quiet);
  PPPreviewRun* run = windowless.run;
  if (!run) throw PPCliError{1, {}};  // its line has been written
  const int32_t pages = run->engine.PPMaxPages;
  if (o.pages && o.pages->first > pages)
    throw PPCliError{1, label + "page " + std::to_string(o.pages->first) +
                            " is beyond the last page, " + std::to_string(pages)};
  PPPrintJobResult job = PPPrintJob(run->engine, run->draw, request);
  if (!windowless.messages.last.empty()) throw PPCliError{1, {}};
  if (job.file.empty() && job.printer == kPPPdfPrinterName) job.file = out;
  if (!job.status.ok()) {
    const std::string toolkit = PPLastToolkitMessage();
    if (!job.file.empty()) {
      std::string cause = job.status.error;
      if (cause == kPPJobNotDelivered) cause = toolkit;
      job.status.error = "cannot write " + job.file + (cause.empty() ? "" : ": " + cause);
    }
    throw PPCliError{1, label + PPJobFailedText(job, toolkit)};
  }
  if (const std::string leftOut = leftOutText(job); !leftOut.empty())
    std::fprintf(stderr, "folioscope: %s%s\n", label.c_str(), leftOut.c_str());
  if (!o.quiet)
    std::fprintf(stderr, "folioscope: %s%s\n", label.c_str(),
                 PPJobDoneText(job, fallbackNote(named, job.printer, queuesExist)).c_str());
}

}  // namespace

int PPRunPrintCommand(const PPCliOptions& o) {
  const PPSettings s = PPCliRecord(o, false);
  int status = 0;
  for (const std::string& file : o.files) {
    try {
      printOne(o, s, file, o.files.size() > 1 ? file + ": " : std::string());
    } catch (const PPCliError& e) {
      if (!e.message.empty()) PPReportCliError(e);
      status = e.status;
    }
  }
  return status;
}
