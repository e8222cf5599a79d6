// The host's preview, quiet print and open commands, and the file name question.
#include <cstring>
#include <optional>

#include "engine/graphics_objects.h"
#include "engine/number_forms.h"
#include "host/host_samples.h"
#include "host_fixture.h"
#include "support/pdf_tools.h"

namespace {

constexpr const char* kQuestion = "FileName has changed. Accept change and update TextBox?";

// Puts a marker line between pages but none after the last: two pages give "text of page 1",
// ".Page" and "text of page 2", each on its own line. Zero pages give an empty text.
std::string pagedText(int pages) {
  std::string text;
  for (int p = 1; p <= pages; ++p) {
    text += "text of page " + std::to_string(p);
    if (p < pages) text += "\r\n.Page\r\n";
  }
  return text;
}

TEST(HostPreview, PreviewHandsTheTextBoxOverAndTakesTheRecordBack) {
  HostFixture f;
  // Has to come before the start, which is when the window reads its settings file.
  f.writePdfPrinterSettings();
  f.start();
  PPSetText(f.control(HostIdTextBox), pagedText(3));
  PPSetText(f.control(HostIdQuietFrom), "2");
  PPSetText(f.control(HostIdQuietTo), "3");
  std::string seenText;
  int32_t seenParent = 0;
  // The lambda runs while the dialog is open, and the dialog is cancelled after it. What it reads
  // is therefore what the host handed over, and the change of orientation has to survive a cancel.
  EXPECT_TRUE(f.preview([&](PPPreviewRun& run) {
    seenText = run.engine.PPDocText;
    seenParent = run.engine.settings.PPParentWindow;
    EXPECT_EQ(run.engine.settings.PPQuietMode, 0);
    PPRunCommand(run, PPIdOrientation);  // landscape
  }));
  EXPECT_EQ(seenText, pagedText(3));
  EXPECT_EQ(seenParent, f.host->window);
  EXPECT_EQ(f.host->HostSettings.PPOrientation, 0) << "the preview's change came back";
  EXPECT_EQ(f.host->HostSettings.PPQuietFrom, 2);
  EXPECT_EQ(f.host->HostSettings.PPQuietTo, 3);
  EXPECT_TRUE(f.asked.empty()) << "no file name changed, no question";
  EXPECT_EQ(f.textBox(), pagedText(3)) << "the returned lines don't replace the text box";

  const std::string caption = PPGetText(f.host->window);
  // The count is read again here, so the caption must have been refreshed after the preview
  // closed.
  EXPECT_EQ(caption, "Folioscope Demo  v5.12     GDI Count: " + PPNumberText(PPGraphicsObjectCount()));

  // Taken before the close, since the host is gone afterwards; the saved file must match it byte
  // for byte.
  const PPSettings kept = f.host->HostSettings;
  f.close();
  const std::string saved = readFile(f.settingsFile());
  ASSERT_EQ(saved.size(), kPPSettingsSize);
  EXPECT_EQ(std::memcmp(saved.data(), &kept, kPPSettingsSize), 0);
}

TEST(HostPreview, TenPreviewsLeaveTheGraphicsObjectCountAsAfterTheFirst) {
  HostFixture f;
  f.writePdfPrinterSettings();
  f.start();
  ASSERT_TRUE(f.preview());
  // The baseline is taken after the first preview, so objects made once and then kept don't count
  // as growth. The caption contains the count, so it must stay the same through the nine further
  // previews too.
  const int afterFirst = PPGraphicsObjectCount();
  const std::string caption = PPGetText(f.host->window);
  for (int i = 2; i <= 10; ++i) ASSERT_TRUE(f.preview()) << i;
  EXPECT_EQ(PPGraphicsObjectCount(), afterFirst);
  EXPECT_EQ(PPGetText(f.host->window), caption);
}

TEST(HostPreview, QuietOpensThePreviewAsPreviewDoes) {
  HostFixture f;
  f.writePdfPrinterSettings();
  const fs::path pdf = f.root / "quiet.pdf";
  // Held in an optional so that the redirection to this file can be ended before the test looks
  // for the file.
  std::optional<PPPdfOutputScope> pdfOutput(std::in_place, pdf.string());
  f.start();
  PPSetText(f.control(HostIdTextBox), pagedText(5));
  PPSetText(f.control(HostIdQuietFrom), "2");
  PPSetText(f.control(HostIdQuietTo), "3");
  // No mode has the value -1 here, so the check for 0 fails if the dialog never opened and nothing
  // was recorded.
  int32_t modeSeen = -1;
  const bool shown = f.runPreview([&] { f.click(HostIdQuiet); },
                                  [&](PPPreviewRun& run) {
                                    modeSeen = run.engine.settings.PPQuietMode;
                                  });
  pdfOutput.reset();
  EXPECT_TRUE(shown) << "the dialog opens";
  EXPECT_EQ(modeSeen, 0);
  EXPECT_FALSE(fs::exists(pdf)) << "nothing printed without the dialog";
  EXPECT_EQ(f.host->HostSettings.PPQuietMode, 0) << "the record keeps no quiet mode";
  EXPECT_EQ(f.host->HostSettings.PPQuietFrom, 2);
  EXPECT_EQ(f.host->HostSettings.PPQuietTo, 3);
}

TEST(HostPreview, OpenThenPreviewAsksAboutTheFileNameAndBothAnswersHold) {
  // Each answer gets a fixture of its own, since the first answer changes the file name that the
  // second would start from.
  for (int answer : {kPPAnswerYes, kPPAnswerNo}) {
    HostFixture f;
    f.writePdfPrinterSettings();
    const fs::path doc = f.programFile("notes.txt");
    writeFile(doc, "first line\nsecond line\n");
    f.start();

    // One function answers both dialogs: the path matters to the open dialog, the button to the
    // question.
    f.answer = [&](const PPDialogRequest& r) {
      PPDialogAnswer a;
      a.path = r.kind == PPDialogKind::OpenFile ? doc.string() : "";
      a.button = answer;
      return a;
    };
    f.click(HostIdOpen);
    ASSERT_EQ(f.asked.size(), 1u);
    // A reference into the list of requests. The next preview adds a request and may move the
    // list's storage, so this one must not be used after that.
    const PPDialogRequest& open = f.asked[0];
    EXPECT_EQ(open.kind, PPDialogKind::OpenFile);
    EXPECT_EQ(open.offset, QPoint(100, 100));
    EXPECT_EQ(open.owner, f.host->window);
    EXPECT_EQ(open.title, "");
    EXPECT_EQ(open.folder, f.paths.programFolder) << "no file yet: the program's folder";
    ASSERT_EQ(open.filters.size(), 1u);
    EXPECT_EQ(open.filters[0].description, "Text Files (*.bas, *.txt, *.inc)");
    EXPECT_EQ(open.filters[0].pattern, "*.bas;*.inc;*.txt");
    // The file's bare line feeds arrive in the text box as carriage return and line feed.
    EXPECT_EQ(f.textBox(), "first line\r\nsecond line\r\n");
    EXPECT_EQ(f.statusText(), doc.string());

    ASSERT_TRUE(f.preview());
    ASSERT_EQ(f.asked.size(), 2u);
    const PPDialogRequest& question = f.asked[1];
    EXPECT_EQ(question.kind, PPDialogKind::MessageBox);
    EXPECT_EQ(question.text, kQuestion);
    EXPECT_EQ(question.title, "File Name Changed");
    EXPECT_EQ(question.buttons, PPMessageButtons::YesNo);
    EXPECT_EQ(question.icon, PPMessageIcon::Question);

    if (answer == kPPAnswerYes) {
      // The record's (empty) name wins: no file, and nothing read into the box.
      EXPECT_EQ(f.host->HostFileName, "");
      EXPECT_EQ(f.statusText(), "<no filename specified>");
      EXPECT_EQ(f.textBox(), "");
    } else {
      // With No the host's name wins and is written into the record, so both sides hold the same
      // path.
      EXPECT_EQ(PPReadText(f.host->HostSettings.PPFileName), doc.string());
      EXPECT_EQ(f.host->HostFileName, doc.string());
      EXPECT_EQ(f.statusText(), doc.string());
      EXPECT_EQ(f.textBox(), "first line\r\nsecond line\r\n");
    }
    // After either answer the two names are equal, both empty or both the path, so the number of
    // requests must stay at two.
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.asked.size(), 2u) << "the names agree now: no second question";
  }
}

TEST(HostPreview, YesLoadsTheFileThePreviewOpened) {
  HostFixture f;
  f.writePdfPrinterSettings();
  const fs::path doc = f.programFile("other.txt");
  writeFile(doc, "from the preview\n");
  f.answer = [](const PPDialogRequest&) {
    PPDialogAnswer a;
    a.button = kPPAnswerYes;
    return a;
  };
  f.start();
  // Changing the name in the preview's record has the effect of a file opened there. The host
  // still has no name, so the two differ on return and one question follows.
  ASSERT_TRUE(f.preview([&](PPPreviewRun& run) {
    PPStoreText(run.engine.settings.PPFileName, doc.string());
  }));
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.host->HostFileName, doc.string());
  EXPECT_EQ(f.statusText(), doc.string());
  EXPECT_EQ(f.textBox(), "from the preview\r\n");

  // The next Open starts in that file's folder with its name.
  f.answer = [](const PPDialogRequest&) { return PPDialogAnswer{}; };  // cancelled
  f.click(HostIdOpen);
  ASSERT_EQ(f.asked.size(), 2u);
  EXPECT_EQ(f.asked[1].folder, doc.parent_path().string() + "/");
  // The name is the full path, not just its last part, although the folder is handed over as well.
  EXPECT_EQ(f.asked[1].name, doc.string());
  EXPECT_EQ(f.host->HostFileName, doc.string()) << "cancel changes nothing";
  EXPECT_EQ(f.textBox(), "from the preview\r\n");
}

}  // namespace
