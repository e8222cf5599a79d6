// Nothing lost: every file the program writes goes through a temporary file
// renamed into place, so a write that fails (the disk full, the folder
// unusable) leaves the previous file whole, no stray file behind, and the
// program able to write again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compose/image_file.h"
#include "compose/printer.h"
#include "engine/settings.h"
#include "host/ini_file.h"
#include "hostile/hostile_support.h"
#include "output/document_text.h"
#include "output/page_export.h"
#include "output/print_job.h"
#include "preview_dialog/preview_fixture.h"

namespace {

namespace fs = std::filesystem;
using hostile::readFile;
using hostile::writeFile;

constexpr rlim_t kDiskRoom = 1000;  // bytes; every file below is larger
const std::string kPrevious = "the previous file, which must survive";

struct Writer {
  const char* name;
  std::function<bool(PreviewFixture&, const std::string&)> write;
};

const std::vector<Writer>& writers() {
  static const std::vector<Writer> all = {
      {"settings file",
       [](PreviewFixture& f, const std::string& path) {
         return PPSaveSettingsFile(f.settings, path);
       }},
      {"options file",
       [](PreviewFixture&, const std::string& path) {
         HostIniFile ini;
         for (const char* key : {"Left", "Top", "Width", "Height", "FileName"})
           ini.set("All", key, std::string(300, 'v'));
         return ini.save(path);
       }},
      {"saved text",
       [](PreviewFixture& f, const std::string& path) {
         return PPSaveLinesTo(f.run->engine, path);
       }},
      {"page as BMP",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPageBmpTo(f.run->draw, path);
       }},
      {"page as JPEG",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPageJpgTo(f.run->draw, path);
       }},
      {"page as PNG",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPagePngTo(f.run->draw, path);
       }},
      {"surface as BMP",
       [](PreviewFixture& f, const std::string& path) {
         return PPWriteBmpFile(*f.run->draw.surface.image(), path);
       }},
      {"PDF job",
       [](PreviewFixture& f, const std::string& path) {
         const PPPdfOutputScope pdfOutput(path);
         PPPrintJobRequest request;
         return PPPrintJob(f.run->engine, f.run->draw, request).delivered;
       }},
  };
  return all;
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  return names;
}

std::string longDocument() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + " of a document\r\n";
  return text + ".Page\r\nthe second page";
}

TEST(NothingLost, AFullDiskLeavesThePreviousFileWhole) {
  hostile::TempFolder folder;
  PreviewFixture f(longDocument());
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    const std::string path = folder / "target";
    writeFile(path, kPrevious);
    bool written = true;
    {
      hostile::FileSizeLimit limit(kDiskRoom);
      ASSERT_TRUE(limit.ok());
      written = w.write(f, path);
    }
    EXPECT_FALSE(written) << "a write that could not finish reports it";
    EXPECT_EQ(readFile(path), kPrevious);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"target"}) << "nothing left behind";

    // With room again the same writer replaces the file.
    ASSERT_TRUE(w.write(f, path));
    const std::string now = readFile(path);
    EXPECT_GT(now.size(), kDiskRoom);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"target"});
    fs::remove(path);
  }
}

TEST(NothingLost, AnUnusableFolderFailsCleanly) {
  hostile::TempFolder folder;
  PreviewFixture f(longDocument());
  const std::string file = folder / "plain-file";
  writeFile(file, kPrevious);
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    for (const std::string& path : {file + "/target", std::string("/proc/folioscope-target"),
                                    std::string("/proc/self/status")}) {
      EXPECT_FALSE(w.write(f, path)) << path;
    }
    EXPECT_EQ(readFile(file), kPrevious);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"plain-file"});
  }
  EXPECT_TRUE(f.open()) << "the preview goes on";
}

}  // namespace
