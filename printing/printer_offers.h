// What a print dialog lists: every printer with its state and location as
// the print server reports them, and what a printer offers its jobs.
#pragma once

#include <string>
#include <vector>

#include "printing/cups_queues.h"
#include "printing/queue_job.h"

struct PPPrinterListing {
  std::string name;
  // "Idle", "Printing", "Stopped (paused)", "Idle, rejecting jobs": in the
  // user's language, as the print dialog shows it.
  std::string state;
  std::string location;  // the queue's; the built-in printer's: the folder it writes to
  bool isDefault = false;
};

// The server's queues in its order, then the built-in printer (unless it is
// hidden); the default is the one PPPrinter::defaultName() gives.
std::vector<PPPrinterListing> PPListPrinters();

// A printer with its state as lpstat words it: "idle", "processing" or
// "stopped", the server's reasons in parentheses when it gives any, and
// ", rejecting jobs" when it takes none. The built-in printer is "idle".
struct PPPrinterState {
  std::string name, state;
};

// The printers of `queues` and the built-in one, in PPPrinter::availableNames()
// order, each with its state.
std::vector<PPPrinterState> PPPrinterStates(const PPQueueList& queues);

struct PPPrinterOffer {
  std::vector<std::string> papers;  // by name, as PPPrinter::setPaper takes them
  std::string defaultPaper;
  int copiesMax = 1;                // copies from 1 to this
  std::vector<PPJobSides> sides;    // one-sided first
  std::vector<int> numberUp;        // pages per sheet among 1, 2 and 4
  std::string error;                // why a queue could not be asked; nothing else is then
};

// What `printer` offers: for a queue what the server says of it; the
// built-in printer writes one copy, one-sided, one page per sheet, on the
// built-in papers with the locale's as its default.
PPPrinterOffer PPOfferOf(const std::string& printer);
