#include "support/test_process.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/scratch.h"

void SetUpTestProcess() {
  setenv("FONTCONFIG_FILE", FOLIOSCOPE_TEST_FONTS, 1);
  // The built-in printer's paper, whatever the machine's: the tests expect Letter.
  setenv("PAPERSIZE", "letter", 1);
  // The C locale whatever the machine's, so the windows speak English; a
  // test that wants another locale sets it.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  static const support::ScratchFolder temporary(std::string(program_invocation_short_name) + "-");
  setenv("TMPDIR", temporary.path().c_str(), 1);
  // Pictures the tests read are cached there, not in the user's cache.
  setenv("XDG_CACHE_HOME", (temporary.path() / "cache").c_str(), 1);
  unsetenv("TEST_TMPDIR");  // testing::TempDir() is TMPDIR then
}
