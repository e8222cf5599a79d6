// A print or a save from the preview that writes nothing says why in a box;
// one that succeeds asks nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "preview_fixture.h"
#include "support/blocked_folder.h"

namespace {

namespace fs = std::filesystem;

using support::BlockedFolder;

// Picks the message boxes out of the requests the fixture noted, in their order, so that requests
// of other kinds do not count.
std::vector<PPDialogRequest> boxes(const PreviewFixture& f) {
  std::vector<PPDialogRequest> found;
  for (const PPDialogRequest& r : f.asked)
    if (r.kind == PPDialogKind::MessageBox) found.push_back(r);
  return found;
}

// Points the PDF folder at a path that is no directory, then runs three print commands on one
// preview; each must raise exactly one box.
TEST(OutputFailures, APrintThatWritesNothingSaysWhy) {
  BlockedFolder blocked;
  setenv("FOLIOSCOPE_PDF_DIR", blocked.path.c_str(), 1);
  PreviewFixture f;
  f.answer.button = kPPAnswerOk;
  for (int command : {PPIdPrintAll, PPIdPrintPage, PPIdTestPrint}) {
    // Without this the second command would find two boxes, its own and the first one's.
    f.asked.clear();
    f.command(command);
    const std::vector<PPDialogRequest> said = boxes(f);
    ASSERT_EQ(said.size(), 1u) << command;
    EXPECT_EQ(said[0].title, "Print Job");
    EXPECT_EQ(said[0].icon, PPMessageIcon::Exclamation);
    EXPECT_EQ(said[0].text, "The job to PDF File failed: cannot make the folder " + blocked.path +
                                ": not a directory");
    EXPECT_EQ(said[0].text.find('\n'), std::string::npos) << "one line";
  }
  // The environment belongs to the whole process, so a later test would otherwise inherit the
  // blocked folder.
  unsetenv("FOLIOSCOPE_PDF_DIR");
}

TEST(OutputFailures, ADeliveredPrintAsksNothing) {
  QTemporaryDir jobs;
  setenv("FOLIOSCOPE_PDF_DIR", jobs.path().toLocal8Bit().constData(), 1);
  PreviewFixture f;
  f.command(PPIdPrintAll);
  unsetenv("FOLIOSCOPE_PDF_DIR");
  EXPECT_TRUE(boxes(f).empty());
  std::size_t files = 0;
  // The comparison adds 0 or 1 for each entry, so files with other extensions do not disturb the
  // count.
  for (const auto& e : fs::directory_iterator(jobs.path().toStdString()))
    files += e.path().extension() == ".pdf";
  EXPECT_EQ(files, 1u);
}

TEST(OutputFailures, ASaveThatWritesNothingSaysWhy) {
  BlockedFolder blocked;
  struct Case {
    int command;
    const char* title;
    std::string path;
  };
  const Case cases[] = {
      {PPIdSavePageBmp, "Save Page Image As BMP", blocked.path + "/page.bmp"},
      {PPIdSavePageJpg, "Save Page Image As JPG", blocked.path + "/page.jpg"},
      {PPIdSaveAs, "Save As ...", blocked.path + "/lines.txt"},
  };
  PreviewFixture f;
  for (const Case& c : cases) {
    f.asked.clear();
    f.answer.path = c.path;
    f.command(c.command);
    const std::vector<PPDialogRequest> said = boxes(f);
    ASSERT_EQ(said.size(), 1u) << c.title;
    EXPECT_EQ(said[0].title, c.title);
    // A backward search from position 0 can match only at the start, giving 0 there and npos
    // otherwise; the reason after the colon is left open.
    EXPECT_EQ(said[0].text.rfind("Cannot write " + c.path + ": ", 0), 0u) << said[0].text;
    EXPECT_FALSE(fs::exists(c.path));
  }
}

}  // namespace
