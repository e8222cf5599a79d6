// A decimal-comma locale for tests of numbers and messages.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// A locale that writes a decimal comma, made with localedef where the
// system has none; the tests skip, saying why, when neither can be had.
// While a test runs, the process writes numbers with a comma (LC_NUMERIC);
// environment() gives a child program the whole locale.
class PPDecimalCommaTest : public testing::Test {
 protected:
  static constexpr const char* kLocale = "de_DE.UTF-8";

  static void SetUpTestSuite() {
    if (usable()) return;
    std::string dir = (std::filesystem::path(testing::TempDir()) / "decimal-comma-XXXXXX").string();
    if (!mkdtemp(dir.data())) return;
    folder() = dir;
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + dir + "/" + kLocale + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0 || !usable())
      why() = "no " + std::string(kLocale) + " on this system, and localedef could not make one";
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
  }

  void SetUp() override {
    if (!why().empty()) GTEST_SKIP() << why();
    ASSERT_TRUE(usable());
    withLocpath([] { std::setlocale(LC_NUMERIC, kLocale); });
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }

  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

  // The environment that gives a program the locale.
  static std::string environment() {
    return (folder().empty() ? std::string() : "LOCPATH='" + folder() + "' ") + "LC_ALL=" + kLocale;
  }

 private:
  static std::string& folder() {
    static std::string f;
    return f;
  }
  static std::string& why() {
    static std::string w;
    return w;
  }

  // Runs `f` with LOCPATH naming the locale made, when one was.
  template <typename F>
  static void withLocpath(F f) {
    if (folder().empty()) return f();
    const char* const was = std::getenv("LOCPATH");
    const std::string before = was ? was : "";
    setenv("LOCPATH", folder().c_str(), 1);
    f();
    if (was) setenv("LOCPATH", before.c_str(), 1);
    else unsetenv("LOCPATH");
  }

  static bool usable() {
    bool found = false;
    withLocpath([&found] {
      found = std::setlocale(LC_NUMERIC, kLocale) != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
      std::setlocale(LC_NUMERIC, "C");
    });
    return found;
  }
};
