// The folder the built-in printer puts its jobs in: FOLIOSCOPE_PDF_DIR, else
// "Folioscope" in the user's documents folder.
#pragma once

#include <string>

#include "engine/status.h"

struct PPJobFolder {
  std::string path;
  // Folders are made below this one only (the home folder); empty: the
  // whole path may be made.
  std::string base;
  PPStatus status;  // why there is no folder to name
};

// The folder, from the environment and, without HOME, the user's home in
// the password database.
PPJobFolder PPPdfJobFolder();

// Makes the folder where it is missing; fails naming the folder that is not
// one or could not be made, and never makes the home folder itself.
PPStatus PPMakeJobFolder(const PPJobFolder& folder);
