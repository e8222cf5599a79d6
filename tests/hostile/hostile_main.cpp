// Test main of the hostile-input tests: the offscreen platform, and no print
// server, so that the built-in PDF printer is the only one and no job can
// reach a real queue whatever printer a record names.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CUPS_SERVER", "/nonexistent/folioscope-no-print-server.sock", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
