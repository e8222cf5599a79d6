// Test main for tests that need a QApplication: the offscreen platform
// unless another is asked for, and the built-in printer's paper of the C
// locale (Letter) whatever the machine's locale, for the programs run too.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/test_process.h"

int main(int argc, char** argv) {
  SetUpTestProcess();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
