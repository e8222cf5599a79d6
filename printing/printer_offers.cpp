/*
 * Builds the lists a print dialog shows from what the CUPS helpers report, adding the built-in PDF
 * printer, which has no queue to ask. Listing and state functions turn a queue summary into text,
 * once translated for the user and once in fixed English words. The offer of a single printer
 * takes one of two paths: fixed values for the built-in one, a description fetched from the server
 * for a queue.
 */
#include "printing/printer_offers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "printing/builtin_paper.h"
#include "printing/cups_queues.h"
#include "printing/printer.h"

namespace {

// The words the print dialog shows, in the user's language.
QString shown(const char* source) { return QCoreApplication::translate("PPText", source); }

std::string stateText(const PPQueueSummary& q) {
  QString text;
  switch (q.state) {
    case PPQueueState::Idle: text = shown(QT_TRANSLATE_NOOP("PPText", "Idle")); break;
    case PPQueueState::Processing: text = shown(QT_TRANSLATE_NOOP("PPText", "Printing")); break;
    case PPQueueState::Stopped: text = shown(QT_TRANSLATE_NOOP("PPText", "Stopped")); break;
  }
  // "none" is the IPP keyword for having no reason, so it is not shown.
  if (!q.reasons.empty() && q.reasons != "none")
    text += QStringLiteral(" (") + QString::fromStdString(q.reasons) + QLatin1Char(')');
  // The text so far, reasons included, becomes %1, which leaves a translation free to place it:
  // "Stopped (paused)" turns into "Stopped (paused), rejecting jobs".
  if (!q.acceptingJobs)
    text = QCoreApplication::translate("PPText", "%1, rejecting jobs").arg(text);
  return text.toStdString();
}

// Mirrors stateText without translation, so the words stay the same in every language.
std::string stateWords(const PPQueueSummary& q) {
  std::string words;
  switch (q.state) {
    case PPQueueState::Idle: words = "idle"; break;
    case PPQueueState::Processing: words = "processing"; break;
    case PPQueueState::Stopped: words = "stopped"; break;
  }
  if (!q.reasons.empty() && q.reasons != "none") words += " (" + q.reasons + ")";
  if (!q.acceptingJobs) words += ", rejecting jobs";
  return words;
}

// Takes the folder from the path the next PDF job would get, so the listing follows wherever such
// jobs are written.
std::string pdfFolder() {
  return QFileInfo(QString::fromStdString(PPNextPdfJobPath())).absolutePath().toStdString();
}

}  // namespace

std::vector<PPPrinterListing> PPListPrinters() {
  const PPQueueList list = PPListQueues();
  const std::string defaultName = PPPrinter::defaultName();
  std::vector<PPPrinterListing> printers;
  for (const PPQueueSummary& q : list.queues)
    printers.push_back({q.name, stateText(q), q.location, q.name == defaultName});
  if (!PPPdfPrinterHidden())
    printers.push_back({kPPPdfPrinterName, shown("Idle").toStdString(), pdfFolder(),
                        defaultName == kPPPdfPrinterName});
  return printers;
}

std::vector<PPPrinterState> PPPrinterStates(const PPQueueList& queues) {
  std::vector<PPPrinterState> states;
  for (const std::string& name : PPPrinterNamesOf(queues)) {
    const auto q = std::find_if(queues.queues.begin(), queues.queues.end(),
                                [&name](const PPQueueSummary& s) { return s.name == name; });
    // A name without a summary among the queues, as the built-in printer's, counts as idle.
    states.push_back({name, q == queues.queues.end() ? "idle" : stateWords(*q)});
  }
  return states;
}

PPPrinterOffer PPOfferOf(const std::string& printer) {
  PPPrinterOffer offer;
  if (printer == kPPPdfPrinterName) {
    for (const PPPaperSize& p : PPBuiltInPapers()) offer.papers.push_back(p.name);
    offer.defaultPaper = PPSystemPaper().name;
    offer.sides = {PPJobSides::OneSided};
    offer.numberUp = {1, 2, 4};  // laid out on the sheet by our writer
    return offer;
  }
  const PPQueueDescription queue = PPDescribeQueue(printer);
  // On failure the lists stay empty and copiesMax keeps its 1; callers must look at the error
  // first.
  if (!queue.error.empty()) {
    offer.error = queue.error;
    return offer;
  }
  for (const PPQueueMedia& m : queue.media) offer.papers.push_back(m.name);
  offer.defaultPaper = queue.defaultMedia;
  // A queue reporting 0 copies still offers 1, which keeps the range from 1 to copiesMax valid.
  offer.copiesMax = std::max(1, queue.copiesMax);
  offer.sides.push_back(PPJobSides::OneSided);
  for (PPJobSides two : {PPJobSides::TwoSidedLongEdge, PPJobSides::TwoSidedShortEdge})
    if (queue.offersSides(PPJobSidesKeyword(two))) offer.sides.push_back(two);
  // One page per sheet needs no support from the queue, so 1 is listed even when the queue names
  // no number-up values.
  for (int up : {1, 2, 4})
    if (up == 1 || queue.offersNumberUp(up)) offer.numberUp.push_back(up);
  return offer;
}
