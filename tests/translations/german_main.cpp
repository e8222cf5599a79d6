// Test main of the windows under a German locale: the application object is
// made as the program makes it (PPApplicationScope), which takes the
// language from the environment.
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/application.h"
#include "support/made_locales.h"
#include "support/test_process.h"

namespace {

constexpr const char* kGerman = "de_DE.UTF-8";

bool installed(const char* name) {
  const locale_t l = newlocale(LC_ALL_MASK, name, nullptr);
  if (l) freelocale(l);
  return l != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  SetUpTestProcess();
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The locale's data, made where the system has none.
  std::unique_ptr<PPTestLocales> made;
  if (!installed(kGerman))
    made = std::make_unique<PPTestLocales>(testing::TempDir() + "german-locale",
                                           std::vector<std::string>{"de_DE"});
  setenv("LC_ALL", kGerman, 1);
  const PPApplicationScope application(true, {argv[0]});
  return RUN_ALL_TESTS();
}
