/*
 * Checks what leaves the program from a document: page pictures in files and on the clipboard,
 * page and document text, the names and folders the file dialogs propose, and the demonstration
 * texts. Each test builds a PageFixture, whose run holds the document, settings and current page,
 * and whose draw holds the composed page. Pictures need compose() first, while text and dialogs
 * work from run alone. The clipboard is shared, so each copy is compared before the next one
 * replaces it.
 */
#include "output/page_export.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/pagination.h"
#include "engine/program_folder.h"
#include "engine/sample_texts.h"
#include "output/document_text.h"
#include "support/page_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are. A file that cannot be opened gives an empty string,
// so callers check the size or the content.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PageExport, ImagesAreThePageAsShown) {
  PageFixture f(numberedLines(5));
  f.compose();
  const fs::path bmp = fs::path(testing::TempDir()) / "page.bmp";
  const fs::path jpg = fs::path(testing::TempDir()) / "page.jpg";
  ASSERT_TRUE(PPExportPageBmpTo(f.draw, bmp.string()));
  const std::string bytes = readFile(bmp);
  // A BMP has a 14-byte file header and a 40-byte info header, 54 in all; passing this keeps the
  // fixed offsets below inside the string.
  ASSERT_GT(bytes.size(), 54u);
  uint32_t offset, width, height;
  uint16_t bits;
  // The fields are copied out because offsets such as 10 and 18 are not aligned for a 32-bit read.
  // BMP stores them low byte first, so the comparison expects a machine that does the same.
  std::memcpy(&offset, bytes.data() + 10, 4);
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&height, bytes.data() + 22, 4);
  std::memcpy(&bits, bytes.data() + 28, 2);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(offset, 54u);
  EXPECT_EQ(bits, 24u);
  EXPECT_EQ(width, 816u) << "Letter at 100 % on a 96 pixels-per-inch view";
  EXPECT_EQ(height, 1056u);
  QImage back(QString::fromStdString(bmp.string()));
  // The exported page starts at its own corner, while in the view it starts at the preview origin,
  // so 5, 5 here is origin + 5 there.
  EXPECT_EQ(back.pixel(5, 5) & 0xFFFFFF, f.rgb(f.draw.placement.PPPreviewX0 + 5,
                                               f.draw.placement.PPPreviewY0 + 5));

  ASSERT_TRUE(PPExportPageJpgTo(f.draw, jpg.string()));
  QImageReader reader(QString::fromStdString(jpg.string()));
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(816, 1056));
  EXPECT_EQ(f.draw.surface.canvasView(), f.view.get()) << "the page view is the target again";

  PPCopyPageImage(f.draw);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(816, 1056));
  fs::remove(bmp);
  fs::remove(jpg);
  EXPECT_FALSE(PPExportPageBmpTo(f.draw, "/nonexistent-folder/page.bmp"));
}

TEST(PageExport, PageTextWithoutItsOuterEmptyLines) {
  // The text splits into eight lines, 0 to 7, with "first" at 3 and "second" at 5. The empty line
  // between them is inside the page's text and stays.
  PageFixture f("\r\n\r\n\r\nfirst\r\n\r\nsecond\r\n\r\n");
  EXPECT_EQ(PPPageText(f.run), "first\r\n\r\nsecond");
  PPCopyPageText(f.run);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "first\r\n\r\nsecond");

  // Changing the lines per page does not move the pages by itself; paginating again does.
  f.run.metrics.PPLinesPerPage = 4;
  PPPaginate(f.run);
  f.run.PPCurrentPage = 2;  // lines 4 to 7: "", "second", "", ""
  EXPECT_EQ(PPPageText(f.run), "second");
  // Eight lines fill two pages of four, so page 3 lies past the end and gives empty text.
  f.run.PPCurrentPage = 3;
  EXPECT_EQ(PPPageText(f.run), "");
  PPCopyDocumentText(f.run);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "\r\n\r\n\r\nfirst\r\n\r\nsecond\r\n\r\n");
}

TEST(PageExport, SaveDialogsProposeTheDocumentsNameAndThePage) {
  struct Case {
    const char* fileName;
    int32_t page;
    const char* bmp;
    const char* jpg;
  };
  // Only the last extension goes, so archive.tar.gz keeps its .tar; a leading dot as in .profile
  // starts a name, not an extension; and without a file name the dash before "page" goes too.
  const Case cases[] = {
      {"/home/me/report.txt", 3, "report-page-3.bmp", "report-page-3.jpg"},
      {"notes", 1, "notes-page-1.bmp", "notes-page-1.jpg"},
      {"/data/archive.tar.gz", 12, "archive.tar-page-12.bmp", "archive.tar-page-12.jpg"},
      {"/home/me/.profile", 2, ".profile-page-2.bmp", ".profile-page-2.jpg"},
      {"/home/me/Zeugnis für Jürgen.txt", 4, "Zeugnis für Jürgen-page-4.bmp",
       "Zeugnis für Jürgen-page-4.jpg"},
      {"", 1, "page-1.bmp", "page-1.jpg"},
  };
  PageFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    PPStoreText(f.run.settings.PPFileName, c.fileName);
    f.run.PPCurrentPage = c.page;
    EXPECT_EQ(PPPageImageChooser(f.run, PPPageImageFormat::Bmp).initialName, c.bmp);
    EXPECT_EQ(PPPageImageChooser(f.run, PPPageImageFormat::Jpg).initialName, c.jpg);
  }
  EXPECT_EQ(PPSaveTextChooser(f.run).initialName, "") << "Save As proposes none";
}

TEST(PageExport, DialogsStartInTheDocumentsFolder) {
  PageFixture f;
  PPFileChooser bmp = PPPageImageChooser(f.run, PPPageImageFormat::Bmp);
  EXPECT_EQ(bmp.title, "Save Page As BMP");
  EXPECT_EQ(bmp.filterDescription, "BMP Image (*.bmp)");
  EXPECT_EQ(bmp.filterPattern, "*.bmp");
  EXPECT_EQ(bmp.defaultExtension, ".bmp");
  EXPECT_EQ(PPPageImageChooser(f.run, PPPageImageFormat::Jpg).title, "Save Page As JPG");

  const fs::path doc = fs::path(testing::TempDir()) / "dialog_start" / "doc.txt";
  fs::create_directories(doc.parent_path());
  { std::ofstream(doc) << "x"; }
  PPStoreText(f.run.settings.PPFileName, doc.string());
  EXPECT_EQ(PPSaveTextChooser(f.run).initialFolder, doc.parent_path().string() + "/");
  // The document's name is still set, but with its folder gone the dialog has to fall back.
  fs::remove_all(doc.parent_path());
  EXPECT_EQ(PPOpenTextChooser(f.run).initialFolder, PPProgramFolder())
      << "a missing file: the program's folder";
  EXPECT_EQ(PPOpenTextChooser(f.run).filterDescription,
            "Text Files (*.bas;*.txt;*.inc;*.htm)");
  EXPECT_EQ(PPOpenTextChooser(f.run).title, "Open Text File");
  EXPECT_EQ(PPSaveTextChooser(f.run).title, "Save Displayed Text As");
}

TEST(DocumentText, SavingWritesTheLinesJoined) {
  PageFixture f("a\r\nb\r\nc");
  const fs::path out = fs::path(testing::TempDir()) / "saved.txt";
  { std::ofstream(out) << "a much longer previous content"; }
  ASSERT_TRUE(PPSaveLinesTo(f.run, out.string()));
  EXPECT_EQ(readFile(out), "a\r\nb\r\nc");
  // Three letters and two CR LF pairs make 7 bytes; any more would be left over from the longer
  // file that was there.
  EXPECT_EQ(fs::file_size(out), 7u);
  fs::remove(out);
}

// Each PPDemoText() call moves on to the next text, so the order of the calls below matters. The
// fourth brings the counter back to 0, and the fifth gives the first text again.
TEST(DocumentText, DemonstrationDocumentsInTurn) {
  const PPDemoCounterScope demo(0);
  const std::string first = PPDemoText();
  EXPECT_EQ(first.substr(0, 27), std::string(27, ' '));
  const std::string download = "Folioscope is available at " + PPDownloadAddress();
  EXPECT_EQ(first.substr(first.size() - download.size()), download);
  PageFixture f(PPDemoText());
  EXPECT_EQ(f.run.PPMaxPages, 4) << "the paged text";
  EXPECT_EQ(PPSplitLines(PPDemoText()).back(), "  stu");
  EXPECT_GT(PPDemoText().size(), 4'000'000u);
  EXPECT_EQ(PPDemoCounter(), 0);
  EXPECT_EQ(PPDemoText(), first);
}

}  // namespace
