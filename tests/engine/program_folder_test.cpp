#include "engine/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Prefix {
  fs::path root = fs::path(testing::TempDir()) / ("program-folder-" + std::to_string(getpid()));
  Prefix() {
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "portable");
    std::ofstream(root / "portable" / kPPPortableMark);
  }
  ~Prefix() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string operator/(const std::string& name) const { return (root / name).string(); }
};

TEST(ProgramFolder, PortableBesideItselfInstalledUnderTheSharedDataFolder) {
  const Prefix p;
  struct Case {
    std::string executableFolder;
    std::string folder;
    bool portable;
  };
  const Case cases[] = {
      {p / "portable", p / "portable/", true},
      {p / "portable/", p / "portable/", true},
      {p / "bin", p / "share/folioscope/", false},
      {p / "bin/", p / "share/folioscope/", false},
      {p / "bin/../bin", p / "share/folioscope/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executableFolder);
    const PPProgramPlace place = PPProgramPlaceOf(c.executableFolder);
    EXPECT_EQ(place.folder, c.folder);
    EXPECT_EQ(place.portable, c.portable);
  }
}

TEST(ProgramFolder, TheMarkIsAFileBesideTheExecutableOnly) {
  const Prefix p;
  fs::remove(p.root / "portable" / kPPPortableMark);
  EXPECT_FALSE(PPProgramPlaceOf(p / "portable").portable) << "the mark removed";
  std::ofstream(p.root / kPPPortableMark);
  EXPECT_FALSE(PPProgramPlaceOf(p / "bin").portable) << "a mark in the prefix is not beside it";
}

TEST(ProgramFolder, TheBuildsProgramsArePortable) {
  const std::string executable = fs::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(PPExecutableFolder(), executable);
  const PPProgramPlace place = PPRunningProgramPlace();
  EXPECT_TRUE(place.portable);
  EXPECT_EQ(place.folder, executable);
  EXPECT_EQ(PPProgramFolder(), executable);
}

}  // namespace
