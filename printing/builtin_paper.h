// Paper sizes of the built-in PDF printer, and the one the user's locale
// prints on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PPPaperSize {
  std::string name;  // "A4", "Letter", ...
  double widthPoints = 0, heightPoints = 0;  // portrait
};

// A4, Letter, Legal, A3, A5.
const std::vector<PPPaperSize>& PPBuiltInPapers();
// Whether two paper names are the same, case ignored.
bool PPSamePaperName(std::string_view a, std::string_view b);
// The built-in paper of that name, case ignored.
std::optional<PPPaperSize> PPBuiltInPaper(std::string_view name);

// The paper of the locale in force for paper sizes (LC_ALL, else LC_PAPER,
// else LANG): Letter in the United States and Canada and for the C and POSIX
// locales or none, A4 elsewhere.
PPPaperSize PPLocalePaper();
// The same for a locale name such as "de_DE.UTF-8".
PPPaperSize PPPaperOfLocale(std::string_view locale);
