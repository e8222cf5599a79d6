// What every test process sets up before anything else runs: the faces it
// sees, its locale and a temporary folder of its own.
#pragma once

// Points fontconfig at the suite's own configuration (fonts.conf.in), sets
// the C locale (LC_ALL=C.UTF-8, no LANGUAGE) and TMPDIR at a new folder in
// the temporary folder, "<program>-XXXXXX", removed with everything in it
// when the process ends; the programs the tests start inherit all of them.
// Called first in main, before anything uses fontconfig or the temporary
// folder.
void SetUpTestProcess();
