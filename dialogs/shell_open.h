// Opening a file or an address with the program the desktop associates with
// it, never through a command line.
#pragma once

#include <functional>
#include <string>

// Opens `target` (a path or a URL); false when the desktop could not.
bool PPShellOpen(const std::string& target);

// Replaces what PPShellOpen does (tests, headless use); an empty one brings
// the desktop back. Gives the one it replaces.
using PPShellOpener = std::function<bool(const std::string&)>;
PPShellOpener PPSetShellOpener(PPShellOpener opener);

// The help page: FOLIOSCOPE_HELP_URL when set, else the manual shipped in
// the program's folder, else our site's help page.
std::string PPHelpAddress();
