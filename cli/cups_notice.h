// The line that says printing to print queues needs the print server's
// client library: said once by a run that asked for a queue and could not
// load the library, whatever else it did.
#pragma once

#include "engine/status.h"

// That failure, when a queue was asked for and the library could not be
// loaded; success otherwise. A failure given here counts as said.
PPStatus PPCupsLibraryFailure();

// Writes the failure's line, when there is one, unless it was given or
// written before.
void PPSayCupsLibraryMissing();
