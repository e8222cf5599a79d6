// The entry: the quiet path prints without a window and hands nothing back;
// any other mode shows the dialog and hands the record and the lines back.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>
#include <unistd.h>

#include "preview_dialog/folioscope.h"
#include "preview_fixture.h"
#include "printing/printer.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// Settings that print to a PDF file of this process's own, so test processes running side by side
// do not share one. `out` must stay declared before `pdfOutput`, which is built from it. The file
// is removed at both ends, so a file found during a test was written by that test.
struct QuietFixture {
  PPSettings settings;
  fs::path out = fs::path(testing::TempDir()) / ("entry_test-" + std::to_string(getpid()) + ".pdf");
  PPPdfOutputScope pdfOutput{out.string()};
  QuietFixture() {
    settings = PPDefaultSettings({});
    PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
    settings.PPDialogX = 123;
    fs::remove(out);
  }
  ~QuietFixture() {
    fs::remove(out);
  }
};

TEST(Entry, QuietModesPrintAndLeaveTheCallersRecordAndText) {
  // Every page whichever the quiet range: it is not consulted.
  struct Case { int mode; int from, to; const char* pages; std::vector<int> shown; };
  // The ranges are an ordinary one, an empty one and one whose start lies past its end; five pages
  // are expected from each.
  for (auto c : {Case{1, 2, 3, "5", {1, 2, 3, 4, 5}}, Case{2, 2, 3, "5", {1, 2, 3, 4, 5}},
                 Case{2, 0, 0, "5", {1, 2, 3, 4, 5}}, Case{2, 500, 99, "5", {1, 2, 3, 4, 5}}}) {
    // A new fixture for each case removes the last case's PDF, so the page count cannot come from
    // an earlier print.
    QuietFixture f;
    f.settings.PPQuietMode = c.mode;
    f.settings.PPQuietFrom = c.from;
    f.settings.PPQuietTo = c.to;
    const PPSettings before = f.settings;
    std::string text = pagedDocument(5);
    const std::string textBefore = text;
    Folioscope(f.settings, text);
    // Compares the whole record byte by byte, so a change to a field not named here is noticed
    // too.
    EXPECT_EQ(std::memcmp(&before, &f.settings, sizeof before), 0) << "mode " << c.mode;
    EXPECT_EQ(text, textBefore);
    // No preview run may be left behind once the entry has returned.
    EXPECT_EQ(PPCurrentRun(), nullptr);
    ASSERT_EQ(pdfInfo(f.out.string(), "Pages"), c.pages) << "mode " << c.mode << " " << c.from;
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_NE(pdfText(f.out.string(), static_cast<int>(i) + 1)
                    .find("text of page " + std::to_string(c.shown[i])),
                std::string::npos);
  }
}

// The callback is told the page, counted from 1, and the total, once a page: three pages give {1,
// 3}, {2, 3}, {3, 3}. The second print, made after the scope has closed, must add nothing to that
// list.
TEST(Entry, TheQuietProgressHoldsForItsScope) {
  std::vector<std::pair<int32_t, int32_t>> told;
  const auto printAll = [] {
    QuietFixture f;
    f.settings.PPQuietMode = 1;
    std::string text = pagedDocument(3);
    Folioscope(f.settings, text);
  };
  {
    const PPQuietProgressScope progress(
        [&told](int32_t page, int32_t pages) { told.emplace_back(page, pages); });
    printAll();
  }
  const std::vector<std::pair<int32_t, int32_t>> expected{{1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(told, expected);
  printAll();
  EXPECT_EQ(told, expected) << "no progress once the scope has ended";
}

TEST(Entry, OtherModesShowTheDialogAndHandBack) {
  // 0, 3 and -1 lie on both sides of the quiet modes 1 and 2, so an unknown mode must show the
  // dialog and not print unseen.
  for (int mode : {0, 3, -1}) {
    QuietFixture f;
    f.settings.PPQuietMode = mode;
    f.settings.PPWordWrap = 0;
    bool shown = false;
    // Folioscope returns only when the dialog closes, so the timer is set before the call and
    // fires from the dialog's own event loop. It notes that the dialog is visible, places it and
    // closes it with Cancel.
    QTimer::singleShot(100, [&] {
      PPPreviewRun* run = PPCurrentRun();
      ASSERT_NE(run, nullptr);
      shown = PPWidget(run->ui.dialog) && PPWidget(run->ui.dialog)->isVisible();
      // A placement that lies wholly on the smallest screen.
      PPSetDialogClientSize(run->ui.dialog, 400, 300);
      PPMoveDialog(run->ui.dialog, 321, 45);
      PPRunCommand(*run, PPIdCancel);
    });
    std::string text = "a single line";
    Folioscope(f.settings, text);
    EXPECT_TRUE(shown) << "mode " << mode;
    EXPECT_EQ(text, "a single line") << "one line without wrap or justify comes back unchanged";
    // The fixture starts with 123, so 321 can only have come from the moved dialog. Cancel hands
    // the placement back as well.
    EXPECT_EQ(f.settings.PPDialogX, 321) << "the dialog's position came back";
    EXPECT_EQ(f.settings.PPDialogY, 45);
    EXPECT_EQ(f.settings.PPDialogW, 400);
    EXPECT_EQ(f.settings.PPDialogH, 300);
    EXPECT_FALSE(fs::exists(f.out)) << "nothing printed";
  }
}

}  // namespace
