// Opening the record's printer.
#pragma once

#include <memory>
#include <string>

#include "engine/settings.h"
#include "engine/status.h"
#include "printing/printer.h"

extern const char* const kPPAttachTitle;  // "Attaching to Printer"

// The paper chosen for a printer in a run: every attachment of that printer
// prints on it.
struct PPPaperChoice {
  std::string printer, paper;
};

// Gives `printer` the paper chosen for it, where one was chosen and it
// offers that paper.
void PPApplyPaperChoice(PPPrinter* printer, const PPPaperChoice& choice);

// Opens the record's printer into `printer`, or the default one when that
// fails or none is named, stores its name in the record, sets the record's
// orientation and the paper chosen for it. The printer held before is
// abandoned first: a job it had not closed is not delivered. Fails with
// "Printers not available!" when a printer is named and neither it nor a
// default can be opened, with "Printer not available!" when none is named
// and there is no default.
PPStatus PPOpenRecordPrinter(PPSettings& settings, const PPPaperChoice& choice,
                             std::unique_ptr<PPPrinter>& printer);
