// The preview's settings go back to --settings FILE only over the file as
// it was read, or where there was none and still is none: a file changed
// meanwhile is left as it is, and a line says so.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cli/preview_settings.h"
#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "engine/settings.h"

namespace {

namespace fs = std::filesystem;
using cli_test::slurp;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string bytesOf(const PPSettings& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

PPSettings recordWithZoom(int32_t zoom) {
  PPSettings s{};
  s.PPZoom = zoom;
  return s;
}

timespec modifiedOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mtim;
}

void setModified(const fs::path& path, timespec when) {
  const timespec times[2] = {when, when};
  EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(SettingsWriteBack, OnlyOverTheFileAsItWasRead) {
  cli_test::TempFiles files;
  const fs::path file = files.add("write-back.dat"), other = files.add("write-back-other.dat");
  const std::string before = bytesOf(recordWithZoom(3)), back = bytesOf(recordWithZoom(9));
  const std::string changed = "the user's notes, put here while the preview was open\n";
  const std::string refusal = file.string() +
                              " changed while the preview was open; the settings were not "
                              "written back";
  struct Case {
    const char* what;
    bool existed;                         // a record was there when it was read
    std::function<void()> meanwhile;      // what happens while the preview is open
    bool written;                         // the record goes back
    std::function<std::string()> after;   // what the file then holds ("" for none)
  };
  const auto holds = [&](const std::string& bytes) { return [bytes] { return bytes; }; };
  const Case cases[] = {
      {"left as it was", true, [] {}, true, holds(back)},
      {"other text put in", true, [&] { writeFile(file, changed); }, false, holds(changed)},
      {"another record of the same size put in", true,
       [&] {
         const timespec was = modifiedOf(file);
         writeFile(file, bytesOf(recordWithZoom(5)));
         setModified(file, {was.tv_sec + 1, was.tv_nsec});
       },
       false, holds(bytesOf(recordWithZoom(5)))},
      {"the same bytes, touched a nanosecond later", true,
       [&] {
         const timespec was = modifiedOf(file);
         setModified(file, {was.tv_sec, (was.tv_nsec + 1) % 1000000000});
         EXPECT_NE(modifiedOf(file).tv_nsec, was.tv_nsec) << "the folder keeps nanoseconds";
       },
       false, holds(before)},
      {"replaced by a copy with the same bytes and time", true,
       [&] {
         const timespec was = modifiedOf(file);
         writeFile(other, before);
         setModified(other, was);
         fs::rename(other, file);
       },
       false, holds(before)},
      {"removed", true, [&] { fs::remove(file); }, false, holds("")},
      {"none, and still none", false, [] {}, true, holds(back)},
      {"none, and one made meanwhile", false, [&] { writeFile(file, changed); }, false,
       holds(changed)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    if (c.existed) writeFile(file, before);
    const PPSettingsFileState read = PPSettingsFileStateOf(file);
    c.meanwhile();
    const PPStatus status = PPWriteSettingsBack(recordWithZoom(9), file, read);
    EXPECT_EQ(status.ok(), c.written) << status.error;
    if (!c.written) {
      EXPECT_EQ(status.error, refusal);
    }
    EXPECT_EQ(fs::exists(file) ? slurp(file) : std::string(), c.after());
  }
}

// Through the program: a settings file left alone while the preview was
// open gets the record the preview returns.
TEST(SettingsWriteBack, ThePreviewWritesOverAnUnchangedFile) {
  cli_test::TempFiles files;
  const fs::path file = files.add("preview-back.dat");
  writeFile(file, bytesOf(recordWithZoom(3)));
  cli_test::Shell closing;
  closing.env = "FOLIOSCOPE_CLOSE_WINDOWS=1";
  closing.launcher = "timeout 60";
  const cli_test::Result r =
      cli_test::runIn(closing, "preview - --set PPZoom=9 --settings '" + file.string() + "'",
                      "a document");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(fs::file_size(file), kPPSettingsSize);
  PPSettings s{};
  ASSERT_TRUE(PPLoadSettingsFile(s, file.string()));
  EXPECT_EQ(s.PPZoom, 9);
}

}  // namespace
