// The printer of a run: attached from the record, given the paper chosen
// for it in the run.
#pragma once

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "engine/status.h"

// Gives the attached printer the paper chosen for it in this run, where one
// was chosen and it offers that paper.
void PPApplyPaperChoice(PPComposeState& draw);

// Attaches the record's printer to the run as PPOpenRecordPrinter opens it;
// the surface lets go of the printer attached before.
PPStatus PPAttachPrinter(PPEngineState& engine, PPComposeState& draw);
