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

// Where the system's paper is looked up, in this order: the paper named by
// PAPERSIZE, the user's papersize file ($XDG_CONFIG_HOME/papersize, else
// ~/.config/papersize), the paper of the locale for paper (LC_ALL, else
// LC_PAPER, else LANG) unless it is C or POSIX, the system's papersize file;
// A4 when none of them names a paper.
struct PPPaperSources {
  std::string variable;    // PAPERSIZE
  std::string userFile;
  std::string locale;
  std::string systemFile;  // /etc/papersize
};
PPPaperSources PPPaperSourcesNow();

// The paper the sources give. A papersize file names a paper on its first
// line that is not a comment; a name not among the built-in papers, or a
// locale that is not installed, gives way to the next source. A locale's
// paper that no built-in paper matches is taken at its size.
PPPaperSize PPPaperFrom(const PPPaperSources& sources);

// The system's paper: PPPaperFrom(PPPaperSourcesNow()).
PPPaperSize PPSystemPaper();
