// Locales a test needs, made with localedef into a folder of its own;
// LOCPATH names that folder while the object lives.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class PPTestLocales {
 public:
  // Each of `names` ("de_DE") as NAME.UTF-8; a locale that cannot be made
  // fails the test.
  PPTestLocales(std::string folder, const std::vector<std::string>& names)
      : folder_(std::move(folder)) {
    const char* was = std::getenv("LOCPATH");
    hadLocpath_ = was != nullptr;
    if (was) locpath_ = was;
    std::filesystem::create_directories(folder_);
    // Made first, then looked up: the C library remembers a locale it did
    // not find under a path.
    for (const std::string& name : names) {
      const std::string make = "localedef -i " + name + " -f UTF-8 '" + folder_ + "/" + name +
                               ".UTF-8' >/dev/null 2>&1";
      EXPECT_EQ(std::system(make.c_str()), 0) << make;
    }
    setenv("LOCPATH", folder_.c_str(), 1);
    for (const std::string& name : names) EXPECT_TRUE(installed(name + ".UTF-8")) << name;
  }
  ~PPTestLocales() {
    if (hadLocpath_) setenv("LOCPATH", locpath_.c_str(), 1);
    else unsetenv("LOCPATH");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PPTestLocales(const PPTestLocales&) = delete;
  PPTestLocales& operator=(const PPTestLocales&) = delete;

 private:
  static bool installed(const std::string& name) {
    const locale_t l = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (l) freelocale(l);
    return l != nullptr;
  }
  std::string folder_;
  std::string locpath_;
  bool hadLocpath_ = false;
};
