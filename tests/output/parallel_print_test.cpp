/*
 * Prints one long document twice, once with the workers limited to one and once without that
 * limit, and compares the two PDF files byte for byte. The fixture attaches the PDF printer, fills
 * the run with text and lays it out; its print helper runs a job and returns the file's bytes with
 * date and identifier masked. Other tests compare the state a job leaves behind, or look into a
 * page's content stream through qpdf. The jobs of one fixture write to the same path, so a test
 * takes what it needs from the file before it prints again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "compose/run_printer.h"
#include "engine/pagination.h"
#include "engine/worker_pool.h"
#include "output/print_job.h"
#include "support/page_fixture.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// Forty pages of mixed scripts, tabs and control bytes, with a framed header
// image, printed to the built-in PDF printer.
struct ParallelFixture : PageFixture {
  // The process id keeps test processes that run at the same time from writing to the same file.
  fs::path out = fs::path(testing::TempDir()) /
                 ("parallel_print_test-" + std::to_string(getpid()) + ".pdf");
  // Has to stay below out, whose value its initializer reads: members are initialized in the order
  // of their declaration.
  PPPdfOutputScope pdfOutput{out.string()};
  ParallelFixture() {
    PPStoreText(run.settings.PPPrinterName, kPPPdfPrinterName);
    EXPECT_TRUE(PPAttachPrinter(run, draw).ok());
    draw.PPHeaderBitmap = std::make_unique<PPBitmap>(96, 48);
    const char* pieces[] = {"שלום עולם", "漢字かな混じり", "\U0001F600\U0001F389 emoji",
                            "\tcol\tumn", "ctl\x01\x07 bytes", "plain words", "Ελληνικά"};
    std::vector<std::string> lines;
    for (int i = 0; i < 40 * 60; ++i)
      lines.push_back(std::string(pieces[i % 7]) + " " + pieces[(i / 7) % 7] + " " +
                      std::to_string(i));
    run.PPDocText = PPJoinLines(lines);
    // Comes last, because the layout has to work from the printer, header image and text set
    // above.
    relayout(PPStale::Metrics);
  }
  ~ParallelFixture() { fs::remove(out); }

  // The job's PDF, its creation date and identifier masked.
  std::string print(PPPrintScope scope, int32_t from = 0, int32_t to = 0) {
    // Without the old file, a job that writes nothing yields an empty string and not the bytes of
    // the job before.
    fs::remove(out);
    PPPrintJobRequest request;
    request.scope = scope;
    request.fromPage = from;
    request.toPage = to;
    const PPPrintJobResult result = PPPrintJob(run, draw, request);
    EXPECT_TRUE(result.status.ok()) << result.status.error;
    std::ifstream in(out, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Date and identifier can differ between two jobs with equal pages, so both are emptied before
    // the comparison.
    std::string pdf = std::regex_replace(bytes.str(), std::regex("/CreationDate\\(D:[^)]*\\)"),
                                         "/CreationDate()");
    return std::regex_replace(pdf, std::regex("/ID\\[<[0-9A-F]*><[0-9A-F]*>\\]"), "/ID[]");
  }
  std::string onOneThread(PPPrintScope scope, int32_t from = 0, int32_t to = 0) {
    // Named, so that it lives until print has returned; an unnamed temporary would be destroyed at
    // the end of its own statement.
    const PPWorkerLimit one(1);
    return print(scope, from, to);
  }
};

TEST(ParallelPrint, SameBytesOnOneThreadAndOnAll) {
  ParallelFixture f;
  ASSERT_GE(f.run.PPMaxPages, 30);
  const std::string one = f.onOneThread(PPPrintAll);
  EXPECT_EQ(f.run.PPCurrentPage, f.run.PPMaxPages);
  const std::string all = f.print(PPPrintAll);
  EXPECT_EQ(f.run.PPCurrentPage, f.run.PPMaxPages);
  // Two jobs that wrote nothing would also compare equal, so an empty result has to fail first.
  ASSERT_FALSE(one.empty());
  // A plain truth check, since EXPECT_EQ would print both whole files on a mismatch.
  EXPECT_TRUE(one == all) << "the job's bytes depend on the threads";
}

TEST(ParallelPrint, SameBytesForARangeWithoutGuidesAndWithLineNumbers) {
  ParallelFixture f;
  f.run.settings.PPMarginOutlines = 0;
  f.run.settings.PPLineNumbers = 1;
  const std::string one = f.onOneThread(PPPrintRange, 3, 27);
  EXPECT_EQ(f.run.PPCurrentPage, 27);
  const std::string all = f.print(PPPrintRange, 3, 27);
  EXPECT_EQ(f.run.PPCurrentPage, 27);
  // Both ends of the range are printed: 27 - 3 + 1 = 25.
  EXPECT_EQ(pdfInfo(f.out.string(), "Pages"), "25");
  EXPECT_TRUE(one == all) << "the range's bytes depend on the threads";
}

TEST(ParallelPrint, LastPageFrameAndClockAsOnePageAfterAnother) {
  ParallelFixture f;
  (void)f.print(PPPrintAll);
  const PPComposeState::PrinterFrame all = f.draw.printerFrame;
  // Cleared so that the second job has to fill the frame itself; otherwise the values of the first
  // would still be there and the checks would pass.
  f.draw.printerFrame = {};
  (void)f.onOneThread(PPPrintAll);
  EXPECT_EQ(f.draw.printerFrame.W, all.W);
  EXPECT_EQ(f.draw.printerFrame.PPTextBottom, all.PPTextBottom);
  EXPECT_EQ(f.draw.printerFrame.PPLineStep, all.PPLineStep);
  EXPECT_EQ(f.draw.clock.PPTimeText, fixedClock().PPTimeText);
}

// A page's content stream as qpdf writes it uncompressed.
std::string pageContent(const std::string& pdf, int page) {
  const std::string qdf = pdf + ".qdf";
  // The QDF form puts a comment naming the page before each content stream, and the search below
  // depends on it.
  runCommand("qpdf --qdf --object-streams=disable '" + pdf + "' '" + qdf + "'");
  std::ifstream in(qdf, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  fs::remove(qdf);
  const std::string text = bytes.str();
  // The line break ends the number, so that page 1 is not found in the mark of page 10.
  const std::string mark = "%% Contents for page " + std::to_string(page) + "\n";
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.find("stream\n", at);
  const std::size_t end = text.find("endstream", begin);
  // The text begins with the word stream itself and stops before endstream. A page that is not
  // found gives an empty string, which the caller has to check for.
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

TEST(ParallelPrint, GuidePenStillFramesTheHeaderImageOfTheSecondPage) {
  ParallelFixture f;
  (void)f.print(PPPrintAll);
  const std::string first = pageContent(f.out.string(), 1);
  const std::string second = pageContent(f.out.string(), 2);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The frame is the first stroke of a page: solid on the first page, in
  // the guides' dash-dot-dot pen on the second.
  const auto dashBeforeFirstStroke = [](const std::string& content) {
    const std::size_t stroke = content.find(" re S\n");
    const std::size_t dash = content.find("]0 d\n");
    // A page that sets no dash leaves dash at npos, the largest value, so the comparison is false
    // without a case of its own.
    return stroke != std::string::npos && dash < stroke;
  };
  EXPECT_FALSE(dashBeforeFirstStroke(first));
  EXPECT_TRUE(dashBeforeFirstStroke(second));
}

}  // namespace
