// What a file dialog of the output commands asks; the dialog layer shows it.
#pragma once

#include <string>

struct PPFileChooser {
  std::string title;
  std::string filterDescription;
  std::string filterPattern;
  std::string defaultExtension;
  std::string initialFolder;  // with a trailing "/"
};

// The folder of `fileName` when that file exists, else the program's folder.
std::string PPStartFolderFor(const std::string& fileName);
