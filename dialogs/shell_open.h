// Opening a file or an address with the program the desktop associates with
// it, never through a command line.
#pragma once

#include <functional>
#include <string>

#include "engine/scoped_value.h"

// Opens `target` (a path or a URL); false when the desktop could not.
[[nodiscard]] bool PPShellOpen(const std::string& target);

// Replaces what PPShellOpen does (tests, headless use) while the scope
// lives; an empty one brings the desktop back meanwhile. The one it
// replaced comes back at its end.
using PPShellOpener = std::function<bool(const std::string&)>;
class PPShellOpenerScope {
 public:
  explicit PPShellOpenerScope(PPShellOpener opener);

 private:
  PPScopedValue<PPShellOpener> opener_;
};

// The help page: FOLIOSCOPE_HELP_URL when set, else the manual shipped in
// the program's folder, else our site's help page.
std::string PPHelpAddress();
