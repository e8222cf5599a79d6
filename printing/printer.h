// Printer attachments: a CUPS queue as the server describes it, or the
// built-in PDF printer. One attachment is one print document: drawing begins
// it (our own PDF, in a temporary file), a form feed ends a page, closing
// hands it to the queue (or puts the PDF file in place).
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics_objects.h"
#include "engine/scoped_value.h"
#include "engine/status.h"
#include "printing/builtin_paper.h"
#include "printing/cups_queues.h"
#include "printing/queue_job.h"

class PPPdfJob;
class PPTemporaryFile;

// The name of the built-in printer that writes each job as a PDF file.
extern const char* const kPPPdfPrinterName;

// A printer's orientation, and how the record's PPOrientation (1 portrait,
// 0 landscape) maps to it and back.
enum PPPrinterOrientation : int { PPPortrait = 1, PPLandscape = 2 };
// Portrait when the record's value is nonzero.
inline int PPPrinterOrientationFor(int32_t recordOrientation) {
  return recordOrientation ? PPPortrait : PPLandscape;
}
// 0 for landscape, else 1 (also for a printer that does not say).
inline int32_t PPRecordOrientationFor(int printerOrientation) {
  return printerOrientation == PPLandscape ? 0 : 1;
}

class PPPrinter : private PPCountedObject {
 public:
  // Abandons a document that was not closed: nothing reaches the queue or
  // the PDF folder, and its temporary file is removed.
  ~PPPrinter();
  PPPrinter(const PPPrinter&) = delete;
  PPPrinter& operator=(const PPPrinter&) = delete;

  // The printer of that name, or null when there is none.
  static std::unique_ptr<PPPrinter> attach(const std::string& name);
  // The system's default printer, else the built-in PDF printer (unless it is
  // hidden), else null.
  static std::unique_ptr<PPPrinter> attachDefault();
  // Names of every printer that can be attached, the default first.
  static std::vector<std::string> availableNames();
  static std::string defaultName();

  const std::string& name() const { return name_; }
  bool isPdf() const { return pdf_; }

  // PPPortrait or PPLandscape.
  void setOrientation(int orientation);
  int orientation() const;

  QSize paperPixels() const;     // physical paper, printer pixels
  QRect printableRect() const;   // printable area within the paper
  int ppiX() const;
  int ppiY() const;

  // The sheet in points, as oriented.
  double paperWidthPoints() const;
  double paperHeightPoints() const;

  // The paper sizes the printer offers, by name ("A4", "Letter"), the one
  // in use, and a choice among them for the documents begun after it;
  // false, and the paper unchanged, for a name it does not offer.
  std::vector<std::string> paperNames() const;
  const std::string& paperName() const { return pdf_ ? paper_.name : media_.name; }
  bool setPaper(const std::string& name);

  // The document with its current page begun: the first call begins the
  // document and, after a form feed, a new page. Null when the document
  // could not be begun.
  PPPdfJob* page();
  // Tells this printer's documents, and those of other printers, apart: a
  // new number with each document begun, 0 before the first.
  uint64_t documentSerial() const { return documentSerial_; }
  // A number no other printer of the process has.
  uint64_t instance() const { return instance_; }
  // Ends the current page; the next drawing starts a new one.
  void formFeed();
  // Finishes the document: the queue receives it, or the PDF file is put
  // in place; the first failure on the way otherwise. Nothing is sent when
  // nothing was drawn. Only this delivers a document; its temporary file is
  // gone afterwards. A document that could not be begun keeps failing.
  PPStatus close();

  // What the last document came to: the file the built-in printer wrote and
  // the queue's job id.
  const std::string& lastJobFile() const { return lastJobFile_; }
  int lastJobId() const { return lastJobId_; }
  // The file the built-in printer's last document was to become, whether or
  // not it did; empty for a queue.
  const std::string& documentFile() const { return documentFile_; }

  // Copies, sides and pages per sheet of the jobs sent to a queue; media and
  // orientation are the attachment's own.
  PPQueueJobOptions jobOptions;

 private:
  PPPrinter(std::string name, bool pdf);
  PPStatus beginDocument();
  PPStatus putPdfInPlace(PPTemporaryFile& document);
  PPStatus submitToQueue(PPTemporaryFile& document);

  std::string name_;
  bool pdf_;
  int orientation_ = PPPortrait;
  PPPaperSize paper_;                       // the built-in printer's
  PPQueueMedia media_;                      // a queue's
  std::vector<PPQueueMedia> offered_;       // a queue's sizes
  PPQueueResolution resolution_{600, 600};  // a queue's
  std::unique_ptr<PPTemporaryFile> document_;  // the PDF being drawn
  std::unique_ptr<PPPdfJob> job_;
  uint64_t documentSerial_ = 0;
  uint64_t instance_;
  bool pagePending_ = false;
  PPStatus failure_;  // why the document could not be begun
  std::string title_;    // the document's job name and PDF title
  std::string jobBase_;  // a built-in job's name before its number and ".pdf"
  int jobNumber_ = 1;    // the first number free when the job began
  std::string lastJobFile_;
  std::string documentFile_;
  int lastJobId_ = 0;
};

// Where the built-in printer puts its next job: FOLIOSCOPE_PDF_DIR, else
// the user's documents folder, in "Folioscope"; a file named after the job
// and the time, with " (2)", " (3)" ... when that name is taken. The job's
// file is put there only while the name is free, else under the next one.
std::string PPNextPdfJobPath();
// While it lives, the jobs of the built-in printer go to `path` (empty: the
// usual folder), each replacing the file there once it is complete; the
// target in force before comes back with its end.
class PPPdfOutputScope {
 public:
  explicit PPPdfOutputScope(std::string path);

 private:
  PPScopedValue<std::string> target_;
};
// While it lives, printers attached print on the paper of that name (case
// ignored): the built-in printer on its own paper of that name, a queue on
// its size of that name. A printer without it keeps its usual paper, which
// its paperName() shows. The choice in force before comes back with its end.
class PPPaperChoiceScope {
 public:
  explicit PPPaperChoiceScope(std::string name);

 private:
  PPScopedValue<std::string> choice_;
};
// The printers of `queues` and the built-in one in the order
// PPPrinter::availableNames() gives them: the default first.
std::vector<std::string> PPPrinterNamesOf(const PPQueueList& queues);
// While it lives, the documents begun carry `title` as their job's name on a
// queue and as their PDF's title, instead of the designed "Print Job"; the
// title in force before comes back with its end.
class PPJobTitleScope {
 public:
  explicit PPJobTitleScope(std::string title);

 private:
  PPScopedValue<std::string> title_;
};
// Whether FOLIOSCOPE_HIDE_PDF_PRINTER hides the built-in printer.
bool PPPdfPrinterHidden();
