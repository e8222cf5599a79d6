// Test main of the windows under a German locale: the application object is
// made as the program makes it (PPApplicationScope), which takes the
// language from the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/application.h"
#include "german_locale.h"
#include "support/test_process.h"

int main(int argc, char** argv) {
  SetUpTestProcess();
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto locale = UseGermanLocale();
  const PPApplicationScope application(true, {argv[0]});
  return RUN_ALL_TESTS();
}
