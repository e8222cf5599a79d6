// The folder of the running program: where its pictures and manual lie and,
// for a program that runs from its own folder, where it keeps its files.
#pragma once

#include <string>

// The file whose presence beside the executable marks its folder portable.
// The build writes one into its folder of programs.
inline constexpr const char* kPPPortableMark = "folioscope.portable";

struct PPProgramPlace {
  std::string folder;     // with a trailing "/"
  bool portable = false;  // the program keeps its settings and options in `folder`
};

// Where a program whose executable lies in `executableFolder` finds its
// files: that folder itself when it holds kPPPortableMark; else, installed,
// the data folder under its prefix (share/folioscope beside the bin/ it
// runs from), which it never writes into.
PPProgramPlace PPProgramPlaceOf(const std::string& executableFolder);

// The folder of the running executable with a trailing "/", or "./" when
// it can't be found.
std::string PPExecutableFolder();

// The running program's place; PPProgramFolder() its folder.
PPProgramPlace PPRunningProgramPlace();
std::string PPProgramFolder();
