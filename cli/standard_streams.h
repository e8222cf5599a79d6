// Standard input, output and error as the program was started with them.
#pragma once

#include <string>

// Each of the three that the program was started without is opened on
// /dev/null the wrong way round (standard input for writing, the others for
// reading), so that using it fails as on a closed one and no file the
// program opens takes its number (a document read as standard input, lines
// written into a PDF). Called first in main, before any thread starts.
void PPKeepStandardStreamsOpen();

// Whether the program was started with standard input closed.
bool PPStandardInputClosed();

// Whether `file` names standard input: "-", /dev/stdin, /dev/fd/0,
// /proc/self/fd/0.
bool PPNamesStandardInput(const std::string& file);
