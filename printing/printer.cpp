/*
 * Attaches to a CUPS queue or to the built-in PDF printer and turns drawing into one delivered
 * document. The first page() begins a temporary file with a PDF job on it, formFeed() marks the
 * page as done, and close() finishes the PDF and either gives it its final name or submits it to
 * the queue. Both kinds share this path and differ in where sizes come from, where the file is
 * made and how it is delivered. Three file-wide strings, set by the scope classes, override the
 * output path, the paper and the title; they are read when a printer attaches or a document
 * begins.
 */
#include "printing/printer.h"

#include "engine/temporary_file.h"
#include "printing/builtin_paper.h"
#include "printing/job_folder.h"
#include "printing/pdf_job.h"
#include "printing/queue_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

const char* const kPPPdfPrinterName = "PDF File";

namespace {

constexpr int kPdfResolution = 600;
// Numbers printers and their documents, so that a drawing target can tell
// the printer and the document it drew on from the next.
std::atomic<uint64_t> nextSerial{0};
std::string pdfOutputOverride;
std::string paperChoice;
std::string jobTitle;  // empty: the designed title

// Where a built-in job goes in `folder`: the name before its number.
std::string pdfJobBase(const std::string& folder) {
  const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss");
  return folder + "/Print Job " + stamp.toStdString();
}

// Job `n` of `base`: the first is the base's own name.
std::string numberedJob(const std::string& base, int n) {
  return n == 1 ? base + ".pdf" : base + " (" + std::to_string(n) + ").pdf";
}

// lstat() does not follow links, so a dangling link counts as a taken name. Where the folder does
// not exist yet the answer is 1. The number is only a starting point: the exclusive commit decides
// whether the name is still free.
int firstFreeNumber(const std::string& base) {
  int n = 1;
  for (struct stat st {}; ::lstat(numberedJob(base, n).c_str(), &st) == 0; ++n) {}
  return n;
}

// Numbers a job tries after the first free one before it gives up.
constexpr int kJobNumbersTried = 10000;

PPQueueOrientation queueOrientation(int orientation) {
  return orientation == PPLandscape ? PPQueueOrientation::Landscape : PPQueueOrientation::Portrait;
}

}  // namespace

// Unset, empty and "0" leave the printer visible; any other value hides it, even "false".
bool PPPdfPrinterHidden() {
  const char* hide = std::getenv("FOLIOSCOPE_HIDE_PDF_PRINTER");
  return hide && *hide && std::string(hide) != "0";
}

PPPdfOutputScope::PPPdfOutputScope(std::string path)
    : target_(pdfOutputOverride, std::move(path)) {}

PPPaperChoiceScope::PPPaperChoiceScope(std::string name) : choice_(paperChoice, std::move(name)) {}

PPJobTitleScope::PPJobTitleScope(std::string title) : title_(jobTitle, std::move(title)) {}

// Neither makes the folder nor reserves the name, and the time is taken anew when a document
// begins, so the job may end up under another name. Empty when no folder can be named.
std::string PPNextPdfJobPath() {
  if (!pdfOutputOverride.empty()) return pdfOutputOverride;
  const PPJobFolder folder = PPPdfJobFolder();
  if (!folder.status.ok()) return {};
  const std::string base = pdfJobBase(folder.path);
  return numberedJob(base, firstFreeNumber(base));
}

// Adding 1 to the old counter value makes the first number 1, which leaves 0 free to mean that no
// document was begun. Printers and documents draw on the same counter, so their numbers never
// coincide.
PPPrinter::PPPrinter(std::string name, bool pdf)
    : name_(std::move(name)), pdf_(pdf), instance_(nextSerial.fetch_add(1) + 1) {}

PPPrinter::~PPPrinter() {
  // The job goes first because it writes to the descriptor the temporary file owns.
  job_.reset();
  document_.reset();
}

std::unique_ptr<PPPrinter> PPPrinter::attach(const std::string& name) {
  if (name.empty()) return nullptr;
  // The built-in name is tested before the queues, so a queue with the same name cannot be
  // attached, even while the built-in printer is hidden.
  if (name == kPPPdfPrinterName) {
    if (PPPdfPrinterHidden()) return nullptr;
    std::unique_ptr<PPPrinter> p(new PPPrinter(name, true));
    const std::optional<PPPaperSize> chosen = PPBuiltInPaper(paperChoice);
    p->paper_ = chosen ? *chosen : PPSystemPaper();
    return p;
  }
  const PPQueueDescription queue = PPDescribeQueue(name);
  if (!queue.error.empty()) return nullptr;
  std::unique_ptr<PPPrinter> p(new PPPrinter(name, false));
  p->offered_ = queue.media;
  const PPQueueMedia* chosen = nullptr;
  // The first size with the chosen name wins. The pointer leads into the local queue description,
  // hence the copy into media_ below.
  for (const PPQueueMedia& media : queue.media)
    if (!chosen && !paperChoice.empty() && PPSamePaperName(media.name, paperChoice)) chosen = &media;
  if (!chosen) chosen = queue.findMedia();
  if (chosen) {
    p->media_ = *chosen;
  } else {
    // Letter for a queue that gives no size, in hundredths of a millimetre: 8.5 inches times 25.4
    // is 215.9 mm, so 21590.
    p->media_ = PPQueueMedia{"Letter", "na_letter_8.5x11in", 21590, 27940, 0, 0, 0, 0};
  }
  // A default resolution counts only if both values are positive; next comes the first one listed,
  // and failing that the member's initial 600 by 600 stays.
  if (queue.defaultResolution.x > 0 && queue.defaultResolution.y > 0)
    p->resolution_ = queue.defaultResolution;
  else if (!queue.resolutions.empty() && queue.resolutions.front().x > 0)
    p->resolution_ = queue.resolutions.front();
  return p;
}

// Empty when there is no default queue and the built-in printer is hidden; attach() answers an
// empty name with null.
std::string PPPrinter::defaultName() {
  const PPQueueList queues = PPListQueues();
  if (!queues.defaultName.empty()) return queues.defaultName;
  return PPPdfPrinterHidden() ? std::string() : std::string(kPPPdfPrinterName);
}

std::unique_ptr<PPPrinter> PPPrinter::attachDefault() { return attach(defaultName()); }

std::vector<std::string> PPPrinter::availableNames() { return PPPrinterNamesOf(PPListQueues()); }

// With queues A and B, B the default, the order is B, A, "PDF File". Without a default queue the
// built-in printer leads, and the last test keeps it from being listed twice.
std::vector<std::string> PPPrinterNamesOf(const PPQueueList& queues) {
  std::vector<std::string> names;
  std::string first = queues.defaultName;
  if (first.empty() && !PPPdfPrinterHidden()) first = kPPPdfPrinterName;
  if (!first.empty()) names.push_back(first);
  for (const std::string& n : queues.names)
    if (n != first) names.push_back(n);
  if (!PPPdfPrinterHidden() && first != kPPPdfPrinterName) names.push_back(kPPPdfPrinterName);
  return names;
}

void PPPrinter::setOrientation(int orientation) {
  orientation_ = orientation == PPLandscape ? PPLandscape : PPPortrait;
}

int PPPrinter::orientation() const { return orientation_; }

QSize PPPrinter::paperPixels() const {
  if (pdf_) {
    // The paper's exact size, in whole pixels.
    const auto pixels = [](double points) {
      return static_cast<int>(std::lround(points / 72.0 * kPdfResolution));
    };
    // Letter, 612 by 792 points, gives 5100 by 6600 pixels. The portrait size is rounded first and
    // then transposed, so both orientations have the same two numbers.
    const QSize portrait(pixels(paper_.widthPoints), pixels(paper_.heightPoints));
    return orientation_ == PPLandscape ? portrait.transposed() : portrait;
  }
  return PPQueueMediaPixels(media_, resolution_, queueOrientation(orientation_)).paper;
}

QRect PPPrinter::printableRect() const {
  // The built-in printer has no margins: the whole sheet is printable.
  if (pdf_) return QRect(QPoint(0, 0), paperPixels());
  return PPQueueMediaPixels(media_, resolution_, queueOrientation(orientation_)).printable;
}

int PPPrinter::ppiX() const { return pdf_ ? kPdfResolution : resolution_.x; }
int PPPrinter::ppiY() const { return pdf_ ? kPdfResolution : resolution_.y; }


double PPPrinter::paperWidthPoints() const {
  const double w = pdf_ ? paper_.widthPoints : media_.widthPoints();
  const double h = pdf_ ? paper_.heightPoints : media_.lengthPoints();
  return orientation_ == PPLandscape ? h : w;
}

double PPPrinter::paperHeightPoints() const {
  const double w = pdf_ ? paper_.widthPoints : media_.widthPoints();
  const double h = pdf_ ? paper_.heightPoints : media_.lengthPoints();
  return orientation_ == PPLandscape ? w : h;
}

std::vector<std::string> PPPrinter::paperNames() const {
  std::vector<std::string> names;
  if (pdf_)
    for (const PPPaperSize& p : PPBuiltInPapers()) names.push_back(p.name);
  else
    for (const PPQueueMedia& m : offered_) names.push_back(m.name);
  return names;
}

// A queue's size must match by exact name here, whereas attach() compares through
// PPSamePaperName(). A document already begun keeps its page size, which its job was given at the
// start.
bool PPPrinter::setPaper(const std::string& name) {
  if (pdf_) {
    const std::optional<PPPaperSize> paper = PPBuiltInPaper(name);
    if (paper) paper_ = *paper;
    return paper.has_value();
  }
  for (const PPQueueMedia& m : offered_)
    if (m.name == name) {
      media_ = m;
      return true;
    }
  return false;
}

// A failed beginning is kept in failure_, so later calls return null without trying again. The
// page a form feed ended is closed only here, when the next one is needed.
PPPdfJob* PPPrinter::page() {
  if (!failure_.ok()) return nullptr;
  if (!job_) {
    if (PPStatus begun = beginDocument(); !begun.ok()) {
      failure_ = std::move(begun);
      return nullptr;
    }
    pagePending_ = false;
  } else if (pagePending_) {
    pagePending_ = false;
    job_->endPage();
  }
  return job_.get();
}

PPStatus PPPrinter::beginDocument() {
  // Results of the document before are cleared first, so they do not linger if this one cannot be
  // begun.
  lastJobFile_.clear();
  lastJobId_ = 0;
  std::string target;
  jobBase_.clear();
  if (!pdf_) {
    // Only a scratch name: the queue is given the open descriptor, not this path.
    target = QDir::tempPath().toStdString() + "/folioscope-job.pdf";
  } else if (!pdfOutputOverride.empty()) {
    target = pdfOutputOverride;
  } else {
    const PPJobFolder folder = PPPdfJobFolder();
    if (PPStatus made = PPMakeJobFolder(folder); !made.ok()) return made;
    jobBase_ = pdfJobBase(folder.path);
    jobNumber_ = firstFreeNumber(jobBase_);
    target = numberedJob(jobBase_, jobNumber_);
  }
  // The built-in printer's own folder was made when missing; a target named
  // by the caller must lie in a folder that exists.
  documentFile_ = pdf_ ? target : std::string();
  // Only a target the caller named may be a device or a pipe to write into.
  document_ = std::make_unique<PPTemporaryFile>(
      target, pdf_ && jobBase_.empty() ? PPTemporaryUse::Replacement : PPTemporaryUse::Scratch);
  if (!document_->ok()) {
    PPStatus failed = PPStatus::failure(document_->errorText());
    document_.reset();
    return failed;
  }
  // A queue lays out its own pages per sheet; the built-in printer, ours.
  const int perSheet = pdf_ && jobOptions.numberUp ? *jobOptions.numberUp : 1;
  title_ = jobTitle.empty() ? "Print Job" : jobTitle;
  job_ = std::make_unique<PPPdfJob>(document_->fd(), paperWidthPoints(), paperHeightPoints(),
                                    title_, perSheet);
  // Taken last, so a document that could not be begun uses up no number.
  documentSerial_ = nextSerial.fetch_add(1) + 1;
  return PPStatus::success();
}

// Draw, feed, close gives one page, because the feed only marks the page and finish() ends it. A
// second feed before closing ends the first page in page() and begins a blank second one.
void PPPrinter::formFeed() {
  if (!page()) return;
  job_->page();  // a page fed out blank is a page too
  pagePending_ = true;
}

PPStatus PPPrinter::close() {
  // Without a job, either nothing was drawn and this is success, or the document could not be
  // begun and this is the reason.
  if (!job_) return failure_;
  PPStatus finished = failure_.ok() ? job_->finish() : failure_;
  // Dropping the job also makes the next page() begin a new document on the same printer.
  job_.reset();
  pagePending_ = false;
  // The temporary file goes with the end of this call, whatever came of it.
  const std::unique_ptr<PPTemporaryFile> document = std::move(document_);
  // A PDF that failed on the way is never delivered; its temporary file is dropped on return.
  if (!finished.ok()) return finished;
  return pdf_ ? putPdfInPlace(*document) : submitToQueue(*document);
}

PPStatus PPPrinter::putPdfInPlace(PPTemporaryFile& document) {
  // Synced before the commit, so a failure here leaves an existing file at the target untouched.
  if (!document.sync()) return PPStatus::failure(document.errorText());
  if (jobBase_.empty()) {
    // A named target is replaced in one step.
    if (!document.commit(PPCommitMode::Replace)) return PPStatus::failure(document.errorText());
    lastJobFile_ = document.target();
    return PPStatus::success();
  }
  // A job file is never replaced: a name taken meanwhile gives the next.
  for (int n = jobNumber_; n < jobNumber_ + kJobNumbersTried; ++n) {
    const std::string name = numberedJob(jobBase_, n);
    if (document.commit(PPCommitMode::Exclusive, name)) {
      lastJobFile_ = name;
      return PPStatus::success();
    }
    if (document.error() != EEXIST) break;
  }
  return PPStatus::failure(document.errorText());
}

PPStatus PPPrinter::submitToQueue(PPTemporaryFile& document) {
  // A copy, so that the attachment's paper and orientation do not alter the caller's jobOptions.
  // Pages per sheet stay in it for the queue, since the PDF was written with one page per sheet.
  PPQueueJobOptions options = jobOptions;
  options.media = media_.name;
  options.orientation = queueOrientation(orientation_);
  const PPQueueJob job = PPSubmitPdfToQueue(name_, title_, document.fd(), options);
  lastJobId_ = job.id;
  // Only a positive id means that the queue took the job.
  if (job.id > 0) return PPStatus::success();
  return PPStatus::failure(job.error.empty() ? "the queue took no job" : job.error);
}
