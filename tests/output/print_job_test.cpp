/*
 * Runs print jobs on the PDF printer and judges them by what they leave: the page count, text,
 * title and page size of the written file, the run's current page, and the result record. The
 * fixture's text names the page it stands on, so a page of the PDF can be traced back to its page
 * in the document. Page ranges are tested first as plain numbers and then through a job's text
 * fields and page numbers. The last test aims the printer at paths that can and cannot be written.
 */
#include "output/print_job.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "compose/run_printer.h"
#include "engine/pagination.h"
#include "printing/printer_metrics.h"
#include "support/page_fixture.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// The start is brought into 1..max first, and the end is then raised to the start or lowered to
// max. The ends are not swapped: 4..2 of 5 gives 4..4, and 9..3 of 5 gives 5..5.
TEST(PageRange, ClampedInOrder) {
  struct Case { int32_t from, to, max; PPPageRange out; };
  for (auto c : {Case{1, 1, 5, {1, 1}}, {0, 3, 5, {1, 3}}, {-4, 2, 5, {1, 2}}, {3, 0, 5, {3, 3}},
                 {9, 3, 5, {5, 5}}, {2, 99, 5, {2, 5}}, {4, 2, 5, {4, 4}}})
    EXPECT_EQ((std::pair{PPClampPageRange(c.from, c.to, c.max).from,
                         PPClampPageRange(c.from, c.to, c.max).to}),
              (std::pair{c.out.from, c.out.to}))
        << c.from << ".." << c.to;
}

// Five pages of ten lines, each line naming its page, printed to the
// built-in PDF printer.
struct JobFixture : PageFixture {
  // Each test runs in a process of its own, at the same time as others.
  fs::path out = fs::path(testing::TempDir()) /
                 ("print_job_test-" + std::to_string(getpid()) + ".pdf");
  PPPdfOutputScope pdfOutput{out.string()};
  JobFixture() {
    PPStoreText(run.settings.PPPrinterName, kPPPdfPrinterName);
    EXPECT_TRUE(PPAttachPrinter(run, draw).ok());
    std::vector<std::string> lines;
    // Nine text lines and a .Page line, which ends the page. The tests count on exactly five
    // pages, so the last .Page must not add an empty sixth.
    for (int page = 1; page <= 5; ++page) {
      for (int i = 0; i < 9; ++i) lines.push_back("body of page " + std::to_string(page));
      lines.push_back(".Page");
    }
    run.PPDocText = PPJoinLines(lines);
    relayout(PPStale::Metrics);
  }
  ~JobFixture() {
    fs::remove(out);
  }
  // The texts stand for what was typed into the range fields. A page number other than zero takes
  // the place of its text, while zero leaves the text in force: texts 1 and 3 with fromPage 2
  // print pages 2 and 3.
  PPPrintJobResult print(PPPrintScope scope, std::string from = "1", std::string to = "1",
                         int32_t fromPage = 0, int32_t toPage = 0) {
    // A job that writes nothing must not be judged by the file of the job before it.
    fs::remove(out);
    PPPrintJobRequest request;
    request.scope = scope;
    request.fromText = std::move(from);
    request.toText = std::move(to);
    request.fromPage = fromPage;
    request.toPage = toPage;
    return PPPrintJob(run, draw, request);
  }
  std::string pages() const { return pdfInfo(out.string(), "Pages"); }
  // The first number counts pages in the PDF, the second in the document; they differ as soon as a
  // range starts after page 1. With five pages no page number is the beginning of another, so a
  // plain search is enough.
  bool pageShows(int pdfPage, int documentPage) const {
    return pdfText(out.string(), pdfPage).find("body of page " + std::to_string(documentPage)) !=
           std::string::npos;
  }
};

TEST(PrintJob, AllPagesInOneDocumentAndTheCurrentPageAfterwards) {
  JobFixture f;
  ASSERT_EQ(f.run.PPMaxPages, 5);
  // Neither the first page nor the last, so that the 5 expected below can only come from the job.
  f.run.PPCurrentPage = 2;
  PPPrintJobResult r = f.print(PPPrintAll);
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(f.pages(), "5");
  EXPECT_TRUE(f.pageShows(5, 5));
  EXPECT_EQ(f.run.PPCurrentPage, 5);
  EXPECT_TRUE(f.draw.printer) << "the preview's printer is attached again";
  EXPECT_EQ(pdfInfo(f.out.string(), "Title"), "Print Job");
}

TEST(PrintJob, RangesFromTheFieldsOrTheCaller) {
  struct Case { const char* from; const char* to; int32_t fromPage; int32_t toPage;
                std::vector<int> printed; };
  // Halves go to the even number, so 2.5 to 3.5 prints pages 2 to 4. Text after a number is
  // ignored, and an end without a number is raised to the start: "3 pages" to "letters" prints
  // page 3 alone.
  const Case cases[] = {
      {"1", "1", 0, 0, {1}},
      {"9", "3", 0, 0, {5}},
      {"", "0", 0, 0, {1}},
      {"-2", "2", 0, 0, {1, 2}},
      {"2.5", "3.5", 0, 0, {2, 3, 4}},
      {"3 pages", "letters", 0, 0, {3}},
      {"1", "3", 2, 0, {2, 3}},
  };
  JobFixture f;
  for (const auto& c : cases) {
    f.print(PPPrintRange, c.from, c.to, c.fromPage, c.toPage);
    // Stops the test on a wrong count, because the loop below asks for pages that might not exist.
    ASSERT_EQ(f.pages(), std::to_string(c.printed.size())) << c.from << ".." << c.to;
    for (std::size_t i = 0; i < c.printed.size(); ++i)
      EXPECT_TRUE(f.pageShows(static_cast<int>(i) + 1, c.printed[i])) << c.from << ".." << c.to;
  }
}

TEST(PrintJob, CurrentPageAndLandscape) {
  JobFixture f;
  f.run.PPCurrentPage = 4;
  f.print(PPPrintCurrent);
  EXPECT_EQ(f.pages(), "1");
  EXPECT_TRUE(f.pageShows(1, 4));
  EXPECT_EQ(f.run.PPCurrentPage, 4);

  // Zero means landscape. The change reaches the pages in this order: attach the printer again,
  // read its metrics, then lay out the text from them.
  f.run.settings.PPOrientation = 0;
  (void)PPAttachPrinter(f.run, f.draw);
  PPReadPrinterMetrics(f.run, f.draw.printer.get());
  f.relayout();
  f.print(PPPrintAll);
  // In points, 72 to the inch: letter paper, 11 by 8.5 inches, lying on its side. The first nine
  // characters leave out whatever follows the two sizes.
  EXPECT_EQ(pdfInfo(f.out.string(), "Page size").substr(0, 9), "792 x 612");
  // Compared with the run's own count, since the new layout may divide the text differently.
  EXPECT_EQ(f.pages(), std::to_string(f.run.PPMaxPages));
}

TEST(PrintJob, ProgressIsReportedForEveryPage) {
  JobFixture f;
  std::vector<int> seen;
  PPPrintJobRequest request;
  // Appends without a lock, so the test relies on the reports coming one at a time, and in page
  // order.
  request.progress = [&](int32_t page, int32_t count) {
    seen.push_back(page);
    EXPECT_EQ(count, 5);
  };
  (void)PPPrintJob(f.run, f.draw, request);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

// What a job came to: the file the built-in printer wrote, or why it wrote
// none, in the system's own words.
TEST(PrintJob, TheResultNamesTheFileWrittenOrTheCause) {
  JobFixture f;
  const fs::path folder = fs::path(testing::TempDir()) /
                          ("print_job_test-results-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A regular file used below as if it were a folder, which makes the system answer "Not a
  // directory".
  const std::string plainFile = (folder / "plain-file").string();
  { std::ofstream(plainFile) << "not a folder"; }
  // The jobs folder is deliberately not created here, so the case with the empty target also shows
  // that the job makes the folder it needs.
  setenv("FOLIOSCOPE_PDF_DIR", (folder / "jobs").c_str(), 1);
  struct Case { std::string target; bool delivered; std::string error; };
  // No folder can be created under /proc, not even by root, so that case fails whoever runs the
  // test.
  const Case cases[] = {
      {f.out.string(), true, ""},
      {"", true, ""},  // the usual folder, a name of its own
      {"/proc/folioscope-cannot-write/job.pdf", false, "No such file or directory"},
      {plainFile + "/job.pdf", false, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Destroyed at the end of each pass, before the next case sets its own target.
    const PPPdfOutputScope target(c.target);
    const PPPrintJobResult r = f.print(PPPrintAll);
    EXPECT_EQ(r.status.ok(), c.delivered);
    EXPECT_EQ(r.printer, kPPPdfPrinterName);
    EXPECT_EQ(r.jobId, 0);
    EXPECT_EQ(r.status.error, c.error);
    if (!c.delivered) {
      EXPECT_EQ(r.file, "");
    } else if (!c.target.empty()) {
      EXPECT_EQ(r.file, c.target);
    } else {
      EXPECT_EQ(fs::path(r.file).parent_path(), folder / "jobs");
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix; the rest of the name is left open.
      EXPECT_EQ(fs::path(r.file).filename().string().rfind("Print Job ", 0), 0u) << r.file;
    }
    if (c.delivered) {
      EXPECT_EQ(pdfInfo(r.file, "Pages"), "5");
    }
  }
  unsetenv("FOLIOSCOPE_PDF_DIR");
  fs::remove_all(folder);
}

}  // namespace
