// Attaching the record's printer.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"

enum class PPAttachResult { Attached, PrintersNotAvailable, PrinterNotAvailable };

extern const char* const kPPAttachTitle;  // "Attaching to Printer"
// The message for a failed attach, or null when it succeeded.
const char* PPAttachMessage(PPAttachResult result);

// Gives the attached printer the paper chosen for it in this run, where one
// was chosen and it offers that paper.
void PPApplyPaperChoice(PPComposeState& draw);

// Opens the record's printer, or the default one when that fails or none is
// named, stores its name in the record, sets the record's orientation and
// the paper chosen for it in this run.
// The printer that was attached before is abandoned first: a job it had not
// closed is not delivered.
[[nodiscard]] PPAttachResult PPAttachPrinter(PPEngineState& engine, PPComposeState& draw);
