#include "compose/printer.h"

#include "compose/builtin_paper.h"
#include "compose/qt_text.h"
#include "compose/queue_job.h"
#include "engine/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

const char* const kPPPdfPrinterName = "PDF File";

namespace {

constexpr int kPdfResolution = 600;
std::string pdfOutputOverride;

// A queue's own paper and resolution: a QPrinter starts at A4 and its own
// high resolution whatever the queue says.
void takeQueueDefaults(QPrinter& printer, const QPrinterInfo& info) {
  QPageSize page = info.defaultPageSize();
  if (page.isValid()) printer.setPageSize(page);
  QList<int> resolutions = info.supportedResolutions();
  if (!resolutions.isEmpty()) {
    int chosen = resolutions.contains(printer.resolution())
                     ? printer.resolution()
                     : *std::max_element(resolutions.begin(), resolutions.end());
    if (resolutions.size() == 1) chosen = resolutions.first();
    printer.setResolution(chosen);
  }
}

// Whether the PDF open as `fd` was written to its end. The toolkit reports
// no failed write, but a file cut short (a full disk) lacks the closing
// "%%EOF"; the reason is then the one a write at its end meets.
bool pdfComplete(int fd, std::string& error) {
  char tail[32];
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t from = std::max<off_t>(0, size - static_cast<off_t>(sizeof tail));
  const ssize_t n = size > 0 ? ::pread(fd, tail, sizeof tail, from) : 0;
  if (n > 0 && std::string_view(tail, static_cast<std::size_t>(n)).find("%%EOF") !=
                   std::string_view::npos)
    return true;
  static const char probe[65536] = {};
  if (size >= 0 && ::pwrite(fd, probe, sizeof probe, size) < 0) {
    error = std::strerror(errno);
  } else {
    error = "the document was cut short";
    if (size >= 0) (void)::ftruncate(fd, size);
  }
  return false;
}

// The name under which the toolkit writes into the open file `fd` itself,
// whatever becomes of the name it was created under.
QString deviceFileName(const PPTemporaryFile& file) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd());
  return PPToQString(::access(self.c_str(), W_OK) == 0 ? self : file.path());
}

// Where a built-in job goes: the folder and the name before its number.
std::string pdfJobBase() {
  QString folder;
  if (const char* dir = std::getenv("FOLIOSCOPE_PDF_DIR"); dir && *dir) {
    folder = QString::fromUtf8(dir);
  } else {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    folder = docs + "/Folioscope";
  }
  // The stamp is only as fine as a second, so two jobs begun within one second share a base and
  // are told apart by their number.
  const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss");
  return (folder + "/Print Job " + stamp).toStdString();
}

// Job `n` of `base`: the first is the base's own name.
std::string numberedJob(const std::string& base, int n) {
  return n == 1 ? base + ".pdf" : base + " (" + std::to_string(n) + ").pdf";
}

// lstat() makes a dangling symbolic link count as taken. Any lstat() failure ends the search, so a
// folder that does not exist yet gives 1. The answer holds only for the moment, which is why
// putPdfInPlace() tries again from this number.
int firstFreeNumber(const std::string& base) {
  int n = 1;
  for (struct stat st {}; ::lstat(numberedJob(base, n).c_str(), &st) == 0; ++n) {}
  return n;
}

// Numbers a job tries after the first free one before it gives up.
constexpr int kJobNumbersTried = 10000;

QPageSize::PageSizeId builtInPageSize(const std::string& name) {
  for (auto [n, id] : {std::pair{"A4", QPageSize::A4}, {"Legal", QPageSize::Legal},
                       {"A3", QPageSize::A3}, {"A5", QPageSize::A5}})
    if (name == n) return id;
  return QPageSize::Letter;
}

}  // namespace

bool PPPdfPrinterHidden() {
  const char* hide = std::getenv("FOLIOSCOPE_HIDE_PDF_PRINTER");
  // Unset, empty and "0" leave the printer visible; any other value hides it, even "false".
  return hide && *hide && std::string(hide) != "0";
}

PPPdfOutputScope::PPPdfOutputScope(std::string path)
    : target_(pdfOutputOverride, std::move(path)) {}

std::string PPNextPdfJobPath() {
  if (!pdfOutputOverride.empty()) return pdfOutputOverride;
  const std::string base = pdfJobBase();
  return numberedJob(base, firstFreeNumber(base));
}

PPPrinter::PPPrinter(std::string name, bool pdf)
    : name_(std::move(name)), pdf_(pdf),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PPPrinter::~PPPrinter() {
  if (painter_) painter_->end();
  painter_.reset();
  document_.reset();
}

std::unique_ptr<PPPrinter> PPPrinter::attach(const std::string& name) {
  if (name.empty()) return nullptr;
  if (name == kPPPdfPrinterName) {
    if (PPPdfPrinterHidden()) return nullptr;
    std::unique_ptr<PPPrinter> p(new PPPrinter(name, true));
    QPrinter& q = *p->printer_;
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setResolution(kPdfResolution);
    q.setFullPage(true);
    p->paper_ = PPLocalePaper();
    q.setPageSize(QPageSize(builtInPageSize(p->paper_.name)));
    q.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    q.setDocName("Print Job");
    return p;
  }
  QPrinterInfo info = QPrinterInfo::printerInfo(PPToQString(name));
  if (info.isNull()) return nullptr;
  // The queue's paper, printable area and resolution, drawn as our own PDF.
  QPrinter queue(info, QPrinter::HighResolution);
  takeQueueDefaults(queue, info);
  std::unique_ptr<PPPrinter> p(new PPPrinter(name, false));
  QPrinter& q = *p->printer_;
  q.setOutputFormat(QPrinter::PdfFormat);
  q.setResolution(queue.resolution());
  q.setPageLayout(queue.pageLayout());
  q.setDocName("Print Job");
  return p;
}

std::string PPPrinter::defaultName() {
  QString name = QPrinterInfo::defaultPrinterName();
  if (!name.isEmpty()) return name.toStdString();
  return PPPdfPrinterHidden() ? std::string() : std::string(kPPPdfPrinterName);
}

std::unique_ptr<PPPrinter> PPPrinter::attachDefault() { return attach(defaultName()); }

std::vector<std::string> PPPrinter::availableNames() {
  std::vector<std::string> names;
  std::string first = defaultName();
  if (!first.empty()) names.push_back(first);
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    if (n.toStdString() != first) names.push_back(n.toStdString());
  if (!PPPdfPrinterHidden() && first != kPPPdfPrinterName) names.push_back(kPPPdfPrinterName);
  return names;
}

void PPPrinter::setOrientation(int orientation) {
  printer_->setPageOrientation(orientation == PPLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int PPPrinter::orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PPLandscape : PPPortrait;
}

QSize PPPrinter::paperPixels() const {
  if (pdf_) {
    // The paper's exact size, which the toolkit rounds to whole points.
    const auto pixels = [](double points) {
      return static_cast<int>(std::lround(points / 72.0 * kPdfResolution));
    };
    const QSize portrait(pixels(paper_.widthPoints), pixels(paper_.heightPoints));
    return orientation() == PPLandscape ? portrait.transposed() : portrait;
  }
  return printer_->pageLayout().fullRectPixels(printer_->resolution()).size();
}

QRect PPPrinter::printableRect() const {
  if (printer_->fullPage()) return QRect(QPoint(0, 0), paperPixels());
  return printer_->pageLayout().paintRectPixels(printer_->resolution());
}

int PPPrinter::ppiX() const { return printer_->resolution(); }
int PPPrinter::ppiY() const { return printer_->resolution(); }

QPainter* PPPrinter::painter() {
  if (failed_) return nullptr;
  if (!painter_) {
    if (!beginDocument()) {
      failed_ = true;
      return nullptr;
    }
    pagePending_ = false;
  } else if (pagePending_) {
    pagePending_ = false;
    if (!printer_->newPage()) {
      failed_ = true;
      lastError_ = "a new page could not be begun";
    }
  }
  return painter_.get();
}

bool PPPrinter::beginDocument() {
  lastJobFile_.clear();
  lastJobId_ = 0;
  lastError_.clear();
  std::string target;
  jobBase_.clear();
  if (!pdf_) {
    target = QDir::tempPath().toStdString() + "/folioscope-job.pdf";
  } else if (!pdfOutputOverride.empty()) {
    target = pdfOutputOverride;
  } else {
    jobBase_ = pdfJobBase();
    jobNumber_ = firstFreeNumber(jobBase_);
    target = numberedJob(jobBase_, jobNumber_);
  }
  // The built-in printer's own folder is made when missing; a target named
  // by the caller must lie in a folder that exists.
  if (!jobBase_.empty()) QDir().mkpath(QFileInfo(PPToQString(target)).absolutePath());
  document_ = std::make_unique<PPTemporaryFile>(target);
  if (!document_->ok()) {
    lastError_ = document_->errorText();
    document_.reset();
    return false;
  }
  printer_->setOutputFileName(deviceFileName(*document_));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    document_.reset();
    lastError_ = "the document could not be begun";
    return false;
  }
  return true;
}

void PPPrinter::formFeed() {
  if (painter()) pagePending_ = true;
}

bool PPPrinter::close() {
  if (!painter_) return !failed_;
  bool ok = painter_->end() && !failed_;
  painter_.reset();
  pagePending_ = false;
  // The temporary file goes with the end of this call, whatever came of it.
  const std::unique_ptr<PPTemporaryFile> document = std::move(document_);
  if (!ok) {
    if (lastError_.empty()) lastError_ = "the document could not be finished";
    return false;
  }
  if (!pdfComplete(document->fd(), lastError_)) return false;
  return pdf_ ? putPdfInPlace(*document) : submitToQueue(*document);
}

bool PPPrinter::putPdfInPlace(PPTemporaryFile& document) {
  // Synced before any commit, so a failure here leaves the target untouched.
  if (!document.sync()) {
    lastError_ = document.errorText();
    return false;
  }
  if (jobBase_.empty()) {
    // A named target is replaced in one step.
    if (!document.commit(PPCommitMode::Replace)) {
      lastError_ = document.errorText();
      return false;
    }
    lastJobFile_ = document.target();
    return true;
  }
  // A job file is never replaced: a name taken meanwhile gives the next.
  for (int n = jobNumber_; n < jobNumber_ + kJobNumbersTried; ++n) {
    const std::string name = numberedJob(jobBase_, n);
    if (document.commit(PPCommitMode::Exclusive, name)) {
      lastJobFile_ = name;
      return true;
    }
    // Only a taken name is worth another number; any other error would end the job the same way
    // under the next one. If "X.pdf" was free at the start but is taken now, the job becomes "X
    // (2).pdf".
    if (document.error() != EEXIST) break;
  }
  lastError_ = document.errorText();
  return false;
}

bool PPPrinter::submitToQueue(PPTemporaryFile& document) {
  const PPQueueJob job = PPSubmitPdfToQueue(name_, "Print Job", document.fd());
  lastJobId_ = job.id;
  lastError_ = job.error;
  return job.id > 0;
}
