// What every test process sets up before anything else runs: the faces it
// sees and a temporary folder of its own.
#pragma once

// Points fontconfig at the suite's own configuration (fonts.conf.in) and
// TMPDIR at a new folder in the temporary folder, "<program>-XXXXXX",
// removed with everything in it when the process ends; the programs the
// tests start inherit both. Called first in main, before anything uses
// fontconfig or the temporary folder.
void SetUpTestProcess();
