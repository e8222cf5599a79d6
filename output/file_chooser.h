// What a file dialog of the output commands asks; the dialog layer shows it.
#pragma once

#include <string>

#include "engine/program_folder.h"

// Its texts are in the user's language.
struct PPFileChooser {
  std::string title;
  std::string filterDescription;
  std::string filterPattern;
  std::string defaultExtension;
  std::string initialFolder;  // with a trailing "/"
  std::string initialName;    // the name proposed; empty for none
};

// The folder of `fileName` with a trailing "/" when that file exists, else
// `otherwise`.
std::string PPStartFolderFor(const std::string& fileName,
                             const std::string& otherwise = PPProgramFolder());
