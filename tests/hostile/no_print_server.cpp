// The hostile-input tests run on the offscreen platform and without a print
// server, so that the built-in PDF printer is the only one and no job can
// reach a real queue whatever printer a record names. Set before main, so
// that nothing sees the caller's settings.
#include <cstdlib>

namespace {

const bool kNoPrintServer = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CUPS_SERVER", "/nonexistent/folioscope-no-print-server.sock", 1);
  return true;
}();

}  // namespace
