// The built-in printer's folder: named from the environment or the user's
// home, made where missing, and never at the root or in place of the home.
#include "printing/job_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The environment as a test sets it, put back at the end.
class Environment {
 public:
  Environment() {
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    for (const char* name : kNames) unsetenv(name);
  }
  ~Environment() {
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  static constexpr const char* kNames[] = {"HOME", "FOLIOSCOPE_PDF_DIR", "XDG_CONFIG_HOME"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(JobFolder, WithoutHomeThePasswordDatabaseNamesIt) {
  const Environment environment;
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const PPJobFolder folder = PPPdfJobFolder();
  ASSERT_TRUE(folder.status.ok()) << folder.status.error;
  EXPECT_EQ(folder.path, std::string(user->pw_dir) + "/Documents/Folioscope");
  EXPECT_EQ(folder.base, user->pw_dir);
}

TEST(JobFolder, MadeBelowTheHomeOrNamedWhyNot) {
  QTemporaryDir scratch;
  const std::string top = scratch.path().toStdString();
  std::ofstream(top + "/plain") << "x";
  fs::create_directories(top + "/home");
  fs::create_directories(top + "/filed");
  std::ofstream(top + "/filed/Documents") << "x";
  struct Case {
    const char* home;  // under the scratch folder; null: not set
    const char* pdfDir;
    std::string said;  // empty: made
    const char* made;  // the folder that then exists, under the scratch folder
  };
  const Case cases[] = {
      {"home", nullptr, "", "home/Documents/Folioscope"},
      {"missing", nullptr, "the folder " + top + "/missing does not exist", nullptr},
      {"filed", nullptr,
       "cannot make the folder " + top + "/filed/Documents/Folioscope: not a directory", nullptr},
      {nullptr, "plain", "FOLIOSCOPE_PDF_DIR is not a folder: " + top + "/plain", nullptr},
      {nullptr, "jobs/of/mine", "", "jobs/of/mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home ? c.home : c.pdfDir);
    const Environment environment;
    if (c.home) setenv("HOME", (top + "/" + c.home).c_str(), 1);
    if (c.pdfDir) setenv("FOLIOSCOPE_PDF_DIR", (top + "/" + c.pdfDir).c_str(), 1);
    const PPStatus made = PPMakeJobFolder(PPPdfJobFolder());
    EXPECT_EQ(made.error, c.said);
    if (c.made) {
      EXPECT_TRUE(fs::is_directory(top + "/" + c.made));
    }
  }
  EXPECT_FALSE(fs::exists(top + "/missing")) << "a home folder is never made";
}

// Root writes into any folder: only another user sees a read-only home.
TEST(JobFolder, AReadOnlyHomeIsNamedAsSuch) {
  if (geteuid() == 0) {
    EXPECT_EQ(access("/", W_OK), 0) << "root: nothing to refuse";
    return;
  }
  QTemporaryDir scratch;
  const std::string home = scratch.path().toStdString() + "/home";
  fs::create_directories(home);
  fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
  const Environment environment;
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(PPMakeJobFolder(PPPdfJobFolder()).error,
            "cannot make the folder " + home + "/Documents: permission denied");
  fs::permissions(home, fs::perms::owner_all);
}

}  // namespace
