// A test process without printers: no print server to ask, the built-in
// printer hidden. Included, it takes effect before anything asks for one.
#pragma once

#include <cstdlib>

inline const bool kPPNoPrinters = [] {
  setenv("FOLIOSCOPE_HIDE_PDF_PRINTER", "1", 1);
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  unsetenv("CUPS_SERVERROOT");
  return true;
}();
