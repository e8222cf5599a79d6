#include "compose/printer.h"
#include "compose/qt_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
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

// Whether a PDF file was written to its end, flushed to disk. The toolkit
// reports no failed write, but a file cut short (a full disk) lacks the
// closing "%%EOF".
bool pdfComplete(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char tail[32];
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t from = std::max<off_t>(0, size - static_cast<off_t>(sizeof tail));
  const ssize_t n = size > 0 ? ::pread(fd, tail, sizeof tail, from) : 0;
  bool ok = n > 0 && std::string_view(tail, static_cast<std::size_t>(n)).find("%%EOF") !=
                         std::string_view::npos;
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  return ok;
}

// The temporary files this process holds open.
std::set<std::string> openTemporaryFiles() {
  std::set<std::string> files;
  std::error_code ec;
  const std::string temporary =
      std::filesystem::weakly_canonical(QDir::tempPath().toStdString(), ec).string() + "/";
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
    if (!ec && target.string().compare(0, temporary.size(), temporary) == 0 &&
        std::filesystem::is_regular_file(target, ec))
      files.insert(target.string());
  }
  return files;
}

// The one file in `after` that is not in `before`, else empty.
std::string newFile(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::string found;
  for (const std::string& f : after) {
    if (before.count(f)) continue;
    if (!found.empty()) return {};
    found = f;
  }
  return found;
}

}  // namespace

bool PPPdfPrinterHidden() {
  const char* hide = std::getenv("FOLIOSCOPE_HIDE_PDF_PRINTER");
  return hide && *hide && std::string(hide) != "0";
}

PPPdfOutputScope::PPPdfOutputScope(std::string path)
    : target_(pdfOutputOverride, std::move(path)) {}

std::string PPNextPdfJobPath() {
  if (!pdfOutputOverride.empty()) return pdfOutputOverride;
  QString folder;
  if (const char* dir = std::getenv("FOLIOSCOPE_PDF_DIR"); dir && *dir) {
    folder = QString::fromUtf8(dir);
  } else {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    folder = docs + "/Folioscope";
  }
  QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss");
  QString base = folder + "/Print Job " + stamp;
  QString path = base + ".pdf";
  for (int n = 2; QFileInfo::exists(path); ++n) path = base + QString(" (%1).pdf").arg(n);
  return path.toStdString();
}

PPPrinter::PPPrinter(std::string name, bool pdf)
    : name_(std::move(name)), pdf_(pdf),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PPPrinter::~PPPrinter() {
  if (!painter_) return;
  // The toolkit hands a queue's spooled document on when its painter ends;
  // without the spool file there is nothing to hand on.
  if (!spoolFile_.empty()) ::unlink(spoolFile_.c_str());
  painter_->end();
  painter_.reset();
  if (pdf_) QFile::remove(PPToQString(pdfTarget_ + ".partial"));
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
    q.setPageSize(QPageSize(QPageSize::Letter));
    q.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    q.setDocName("Print Job");
    return p;
  }
  QPrinterInfo info = QPrinterInfo::printerInfo(PPToQString(name));
  if (info.isNull()) return nullptr;
  std::unique_ptr<PPPrinter> p(new PPPrinter(name, false));
  p->printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  p->printer_->setDocName("Print Job");
  takeQueueDefaults(*p->printer_, info);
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
    if (pdf_) {
      pdfTarget_ = PPNextPdfJobPath();
      QDir().mkpath(QFileInfo(PPToQString(pdfTarget_)).absolutePath());
      printer_->setOutputFileName(PPToQString(pdfTarget_ + ".partial"));
    }
    painter_ = std::make_unique<QPainter>();
    const std::set<std::string> before = pdf_ ? std::set<std::string>() : openTemporaryFiles();
    const bool begun = painter_->begin(printer_.get());
    if (!pdf_) spoolFile_ = newFile(before, openTemporaryFiles());
    if (!begun) {
      painter_.reset();
      failed_ = true;
      return nullptr;
    }
    pagePending_ = false;
  } else if (pagePending_) {
    pagePending_ = false;
    if (!printer_->newPage()) failed_ = true;
  }
  return painter_.get();
}

void PPPrinter::formFeed() {
  if (painter()) pagePending_ = true;
}

bool PPPrinter::close() {
  if (!painter_) return !failed_;
  bool ok = painter_->end() && !failed_;
  painter_.reset();
  spoolFile_.clear();
  pagePending_ = false;
  if (pdf_) {
    QString partial = PPToQString(pdfTarget_ + ".partial");
    if (ok) {
      // rename() replaces an existing target in one step.
      ok = pdfComplete(partial) &&
           std::rename(partial.toLocal8Bit().constData(), pdfTarget_.c_str()) == 0;
    }
    if (!ok) QFile::remove(partial);
  }
  return ok;
}
