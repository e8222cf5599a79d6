#include "cli/print_command.h"

#include <unistd.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/command_parts.h"
#include "cli/cups_notice.h"
#include "cli/exit_status.h"
#include "cli/print_report.h"
#include "cli/shown_name.h"
#include "cli/toolkit_messages.h"
#include "engine/temporary_file.h"
#include "engine/text_file.h"
#include "printing/cups_queues.h"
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

// "Capture is stopped: the job waits in its queue" for a job that a stopped
// queue took, else empty.
std::string waitingText(const PPPrintJobResult& job) {
  if (job.jobId <= 0) return {};
  const PPQueueDescription queue = PPDescribeQueue(job.printer);
  if (!queue.error.empty() || queue.state != PPQueueState::Stopped) return {};
  return queue.name + " is stopped: the job waits in its queue";
}

// A job's name and its PDF's title, as lp names a job: the file's name
// without its folder, "(stdin)" for standard input by any of its names. A
// byte that is not UTF-8, and a control character, which a print server
// would refuse in a name, become U+FFFD.
std::string jobTitleOf(const std::string& file) {
  if (file == "-" || PPNamesOpenStream(file)) return "(stdin)";
  QString name = QString::fromUtf8(fs::path(file).filename().string());
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  return name.toStdString();
}

// With -o, the job goes to the built-in printer, into `out` (absolute).
PPStatus pdfOutput(const PPCliOptions& o, PPSettings& s, std::string& out) {
  if (o.output.empty()) return PPStatus::success();
  if (PPStatus folder = PPRefuseFolder(o.output); !folder.ok()) return folder;
  if (PPPdfPrinterHidden())
    return PPStatus::failure(std::string("printer not available: ") + kPPPdfPrinterName);
  out = fs::absolute(PPOutputTarget(o.output)).string();
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  return PPStatus::success();
}

// The job of every page, or of the range --pages gives; its progress a line
// on a terminal that rewrites itself, a tenth of a second apart at most.
PPPrintJobRequest requestFor(const PPCliOptions& o, PPSettings& s, const std::string& label) {
  PPPrintJobRequest request;
  request.scope = PPPrintAll;
  if (o.pages) {
    request.scope = PPPrintRange;
    request.fromPage = o.pages->first;
    request.toPage = o.pages->last ? o.pages->last : INT32_MAX;
  }
  s.PPQuietMode = 1;  // a run that only prints: no page is drawn for the screen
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

// The file a job went into as its lines name it.
std::string shownFile(const PPCliOptions& o, const std::string& file) {
  return o.output == "-" && file == PPOutputTarget(o.output) ? PPShownOutput(o.output)
                                                               : PPShownName(file);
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
      job.status.error =
          "cannot write " + shownFile(o, job.file) + (cause.empty() ? "" : ": " + cause);
    }
    return PPStatus::failure(label + PPJobFailedText(job, toolkit));
  }
  if (const std::string leftOut = leftOutText(job); !leftOut.empty())
    PPWriteCliLine(label + leftOut);
  PPSayCupsLibraryMissing();  // before the line that names the built-in printer
  if (!o.quiet) {
    const bool queues = !named.empty() || queuesExist();
    job.file = shownFile(o, job.file);
    PPWriteCliLine(label + PPJobDoneText(job, fallbackNote(named, job.printer, queues)));
  }
  if (const std::string waiting = waitingText(job); !waiting.empty())
    PPWriteCliLine(label + waiting);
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
  const PPJobTitleScope title(jobTitleOf(file));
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
  if (!o.output.empty()) PPEndOnBrokenPipe();  // a file, or standard output
  PPPrintJobResult job = PPPrintJob(run->engine, run->draw, request);
  if (PPStatus shown = windowless.status(); !shown.ok()) return shown;
  if (job.file.empty() && job.printer == kPPPdfPrinterName) job.file = out;
  return reportJob(o, std::move(job), named, label);
}

// A job for a print queue, or for the server's default printer, fails when
// the server does not answer rather than going to the built-in printer.
PPStatus queueServer(const PPCliOptions& o, const PPSettings& s) {
  if (!o.output.empty() || PPReadText(s.PPPrinterName) == kPPPdfPrinterName)
    return PPStatus::success();
  const PPQueueList queues = PPListQueues();
  return queues.silent ? PPStatus::failure(queues.error) : PPStatus::success();
}

}  // namespace

int PPRunPrintCommand(const PPCliOptions& o) {
  PPSettings s;
  if (PPStatus record = PPCliRecord(o, false, s); !record.ok()) return PPExitStatus(record);
  if (PPStatus server = queueServer(o, s); !server.ok()) return PPExitStatus(server);
  int status = kPPExitSuccess;
  for (const std::string& file : o.files) {
    const std::string label = o.files.size() > 1 ? PPShownName(file) + ": " : std::string();
    if (PPStatus printed = printOne(o, s, file, label); !printed.ok())
      status = PPExitStatus(printed);
  }
  return status;
}
