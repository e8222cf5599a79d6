// Choosing a printer: every CUPS queue and the built-in PDF printer.
#pragma once

#include <string>

#include "dialogs/dialog_handles.h"

// The printer chosen, or empty when cancelled. `current` is selected first.
// An installed responder answers instead (kind Print, the name in `path`).
std::string PPChoosePrinter(PPHandle owner, const std::string& current);
