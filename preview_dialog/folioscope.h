// Folioscope: a print preview for plain-text documents.
//
// Folioscope() shows `text` (lines separated by CR LF) as the printer named
// in `settings` will print it, in a modal dialog, and returns when the user
// closes it: `settings` then holds the dialog's changes and `text` the page
// lines. With PPQuietMode 1 or 2 it prints every page without showing
// anything (PPQuietFrom and PPQuietTo are not consulted) and leaves
// `settings` and `text` as they were.
#pragma once

#include <string>

#include "engine/settings.h"

void Folioscope(PPSettings& settings, std::string& text);
