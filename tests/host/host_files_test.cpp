// Where the host keeps its files, and what the settings file holds.
#include <algorithm>
#include <cstring>

#include "host/host_paths.h"
#include "host/host_samples.h"
#include "host_fixture.h"

namespace {

// Gives bare names, those of folders included. They are sorted because a directory iterator
// promises no order, and a folder that doesn't exist makes it throw.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HostFiles, BesideTheProgramOrElseInTheConfigurationFolder) {
  HostFixture f;
  writeFile(f.root / "plain-file", "x");
  struct Case { std::string program; bool fallback; };
  // No folder can be made below a plain file, whatever the user's rights, so the last case forces
  // the fallback. The second case must still come back with the slash added, as the expected paths
  // are built by appending to the folder.
  const Case cases[] = {
      {f.paths.programFolder, false},
      {(f.root / "program").string(), false},  // without the trailing slash
      {(f.root / "plain-file" / "bin").string() + "/", true},  // can't be made
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    HostPaths paths = f.paths;
    paths.programFolder = c.program;
    const HostFiles files = HostPrepareFiles(paths);
    const std::string folder = c.fallback ? f.paths.fallbackFolder : f.paths.programFolder;
    EXPECT_EQ(files.folder, folder);
    EXPECT_EQ(files.optionsFile, folder + "folioscope.ini");
    EXPECT_EQ(files.settingsFile, folder + "tempfiles/ppdata.dat");
    EXPECT_TRUE(fs::is_directory(folder + "tempfiles"));
  }
}

TEST(HostFiles, DefaultPathsNameTheRunningProgram) {
  const HostPaths paths = HostDefaultPaths();
  EXPECT_EQ(paths.programName, "host_tests");
  EXPECT_EQ(paths.programFolder, fs::canonical("/proc/self/exe").parent_path().string() + "/");
  EXPECT_TRUE(paths.portable) << "the build's programs keep their files beside them";
  ASSERT_FALSE(paths.fallbackFolder.empty());
  // The folder ends in a slash, so parent_path only drops the empty last part, and filename then
  // gives the folder's own name.
  EXPECT_EQ(fs::path(paths.fallbackFolder).parent_path().filename(), "folioscope");
}

TEST(HostFiles, AnUnwritableProgramFolderKeepsBothFilesInTheFallback) {
  HostFixture f;
  writeFile(f.root / "plain-file", "x");
  f.paths.programFolder = (f.root / "plain-file" / "bin").string() + "/";
  f.start();
  EXPECT_EQ(f.host->files.folder, f.paths.fallbackFolder);
  // Moves the sample number from 0 to 1, so the options file holds a value that a later start can
  // be seen to read back.
  f.click(HostIdSample);
  f.close();
  const fs::path fallback = f.paths.fallbackFolder;
  EXPECT_NE(readFile(fallback / "folioscope.ini").find("SampleNumber= 1\n"), std::string::npos);
  EXPECT_EQ(fs::file_size(fallback / "tempfiles" / "ppdata.dat"), kPPSettingsSize);

  // Closing released the first window, so this one knows the sample number only from the files.
  f.start();
  EXPECT_EQ(f.host->HostSampleNumber, 1) << "read back from the fallback";
}

TEST(HostFiles, AnInstalledProgramWritesNothingBesideItself) {
  HostFixture f;
  f.paths.portable = false;  // a writable folder, but not the program's to keep files in
  f.start();
  EXPECT_EQ(f.host->files.folder, f.paths.fallbackFolder);
  EXPECT_EQ(f.host->files.settingsFile, f.paths.fallbackFolder + "tempfiles/ppdata.dat");
  f.click(HostIdSample);
  f.close();
  EXPECT_TRUE(namesIn(f.root / "program").empty()) << "the program's folder stays as installed";
  const fs::path fallback = f.paths.fallbackFolder;
  EXPECT_NE(readFile(fallback / "folioscope.ini").find("SampleNumber= 1\n"), std::string::npos);
  EXPECT_EQ(fs::file_size(fallback / "tempfiles" / "ppdata.dat"), kPPSettingsSize);
}

TEST(HostFiles, NoWritableFolderAtAllStillStartsAndEnds) {
  HostFixture f;
  writeFile(f.root / "plain-file", "x");
  f.paths.programFolder = (f.root / "plain-file" / "bin").string() + "/";
  // Both candidates now lie below the plain file, so neither can be made.
  f.paths.fallbackFolder = (f.root / "plain-file" / "config").string() + "/";
  f.start();
  EXPECT_EQ(f.textBox(), HostSampleText(0));
  f.close();
  // The file and the empty program folder come from the test itself; a "config" entry would mean
  // that a folder had been made after all.
  EXPECT_EQ(namesIn(f.root), (std::vector<std::string>{"plain-file", "program"}));
}

TEST(HostFiles, ShorterAndLongerSettingsFiles) {
  PPHostContext context;
  context.programFolder = "/opt/folioscope/";
  const PPSettings defaults = PPDefaultSettings(context);
  PPSettings other = defaults;
  other.PPDialogX = 77;
  // The field takes the four bytes 1112 to 1115, so the case cut at 1116 bytes is the shortest
  // file that still holds all of it.
  other.PPZoom = 9;          // offset 1112
  other.PPFooterFontStyle = 6;  // the last field
  const std::string image(reinterpret_cast<const char*>(&other), kPPSettingsSize);

  struct Case { std::string bytes; int32_t dialogX, zoom, footerStyle; };
  // Fields the file is too short to hold keep their defaults, and bytes beyond the record are
  // ignored. The first 8 bytes already hold PPDialogX, so 77 is read while the zoom and the footer
  // style stay as they were.
  const Case cases[] = {
      {image.substr(0, 8), 77, defaults.PPZoom, defaults.PPFooterFontStyle},
      {image.substr(0, 1116), 77, 9, defaults.PPFooterFontStyle},
      {image + std::string(100, '\xFF'), 77, 9, 6},
      {"", defaults.PPDialogX, defaults.PPZoom, defaults.PPFooterFontStyle},
  };
  // The process number keeps test programs running side by side from writing the same file.
  const fs::path path = fs::path(testing::TempDir()) / ("host-settings-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    writeFile(path, c.bytes);
    const PPSettings loaded = HostLoadSettings(context, path.string());
    EXPECT_EQ(loaded.PPDialogX, c.dialogX);
    EXPECT_EQ(loaded.PPZoom, c.zoom);
    EXPECT_EQ(loaded.PPFooterFontStyle, c.footerStyle);
    EXPECT_EQ(PPReadText(loaded.PPBodyFontName), "Times New Roman");
  }
  fs::remove(path);
  EXPECT_TRUE(PPSettingsEqual(HostLoadSettings(context, path.string()), defaults)) << "no file";
}

TEST(HostFiles, ExitReplacesALongerSettingsFileWithExactlyTheRecord) {
  HostFixture f;
  // The window isn't open yet, so the folder for the planted settings file has to be made here.
  fs::create_directories(f.programFile("tempfiles"));
  PPHostContext context;
  context.programFolder = f.paths.programFolder;
  PPSettings stored = PPDefaultSettings(context);
  stored.PPZoom = 8;
  writeFile(f.settingsFile(),
            std::string(reinterpret_cast<const char*>(&stored), kPPSettingsSize) + "trailing bytes");
  f.start();
  EXPECT_EQ(f.host->HostSettings.PPZoom, 8);
  // Differs from the 8 in the file, so the comparison below can't pass on the old bytes being left
  // in place.
  f.host->HostSettings.PPZoom = 6;
  // Copied before the close, which releases the host and its settings with it.
  const PPSettings kept = f.host->HostSettings;
  f.close();
  const std::string saved = readFile(f.settingsFile());
  // The exact size shows that the trailing bytes are gone, not just overwritten at the front.
  ASSERT_EQ(saved.size(), kPPSettingsSize);
  EXPECT_EQ(std::memcmp(saved.data(), &kept, kPPSettingsSize), 0);
  EXPECT_EQ(namesIn(f.programFile("tempfiles")), std::vector<std::string>{"ppdata.dat"})
      << "no temporary file left behind";
  EXPECT_EQ(namesIn(f.programFile("")), (std::vector<std::string>{"folioscope.ini", "tempfiles"}));
}

TEST(HostFiles, TheModalRunEndsWithZeroAndSavesItsFiles) {
  HostFixture f;
  // Queued before HostMain is called, because that call returns only when the window has closed.
  // The timer fires once the event loop runs, and closes only a visible window with the demo's
  // title.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().startsWith("Folioscope Demo")) w->close();
  });
  EXPECT_EQ(HostMain(f.paths), 0);
  EXPECT_EQ(fs::file_size(f.settingsFile()), kPPSettingsSize);
  EXPECT_NE(readFile(f.optionsFile()).find("Left= 100\n"), std::string::npos);
}

}  // namespace
