// The printer dialog: every CUPS queue and the built-in PDF printer with its
// state and location, and for the chosen one its paper, copies, two-sided
// printing and pages per sheet. It prints nothing: its "Select" button
// chooses the printer and the options of the prints to come.
#pragma once

#include <QtGlobal>

#include "dialogs/dialog_responder.h"

// The dialog's title before translation.
constexpr const char* kPPPrinterDialogTitle = QT_TRANSLATE_NOOP("PPText", "Printer");

// Control ids of the dialog; "Select" and "Cancel" are kPPIdOk and kPPIdCancel.
enum PPPrintDialogId : int {
  PPIdPrinterList = 10,
  PPIdPaperChoice = 11,
  PPIdCopiesBox = 12,
  PPIdSidesChoice = 13,
  PPIdPagesPerSheet = 14,
  PPIdPrintNote = 15,
};

// The choice made, or an empty printer when cancelled. `current` is
// selected first: its printer (else the default one), its paper on that
// printer, its job options where the printer offers them. An installed
// responder answers instead (kind Print, the choice in `print`).
PPPrintChoice PPPrintDialog(PPHandle owner, const PPPrintChoice& current);

// The text the dialog shows for a choice of sides, before translation.
const char* PPSidesCaption(PPJobSides sides);
