// The German locale a test process runs under, its data made where the
// system has none.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "support/made_locales.h"

// Sets LC_ALL to de_DE.UTF-8 for the process and the programs it starts;
// the locale made, if one was, lives as long as the object given.
inline std::unique_ptr<PPTestLocales> UseGermanLocale() {
  constexpr const char* kGerman = "de_DE.UTF-8";
  std::unique_ptr<PPTestLocales> made;
  const locale_t system = newlocale(LC_ALL_MASK, kGerman, nullptr);
  if (system)
    freelocale(system);
  else
    made = std::make_unique<PPTestLocales>(testing::TempDir() + "german-locale",
                                           std::vector<std::string>{"de_DE"});
  setenv("LC_ALL", kGerman, 1);
  return made;
}
