// Print jobs as the test print server receives them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "output/print_job.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/preview_entry.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_ids.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Empty when the variable is not set. capturedJobs() would then throw, as an empty path cannot be
// listed, so the first test asserts the folder before anything else.
fs::path jobsDir() {
  const char* dir = std::getenv("FOLIOSCOPE_CAPTURE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

// Only the PDFs count as jobs; the .title file that belongs to each is passed over.
std::set<fs::path> capturedJobs() {
  std::set<fs::path> jobs;
  for (auto& e : fs::directory_iterator(jobsDir()))
    if (e.path().extension() == ".pdf") jobs.insert(e.path());
  return jobs;
}

// A file that cannot be opened reads as an empty string, so a missing title shows up as a failed
// comparison.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The one job that arrives after `before` was taken, waiting up to 30 s.
fs::path nextJob(const std::set<fs::path>& before) {
  // A steady clock, so a change of the system time neither shortens nor stretches the wait.
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    // The folder is listed afresh on each round. Were two new jobs there at once, the first in
    // path order would be returned.
    for (const auto& job : capturedJobs())
      if (!before.count(job)) return job;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // An empty path stands for the timeout.
  return {};
}

PPSettings captureRecord(const char* fileName) {
  PPHostContext host;
  host.fileName = fileName;
  host.programFolder = "/nonexistent/";
  PPSettings s = PPDefaultSettings(host);
  PPStoreText(s.PPPrinterName, "Capture");
  return s;
}

TEST(CupsJob, AllPagesOfThePagedTextWithTheirTitles) {
  ASSERT_FALSE(jobsDir().empty()) << "runs under the cups fixture";
  PPSettings s = captureRecord("/home/user/notes/paged-sample.txt");
  s.PPQuietMode = 1;
  std::string text = PPRepeatTrimmed(PPPagedBlock(), 1);
  // The snapshot has to come before printing: a job that arrived earlier than the snapshot would
  // count as old, and nextJob() would wait in vain.
  const auto before = capturedJobs();
  Folioscope(s, text);
  const fs::path job = nextJob(before);
  ASSERT_FALSE(job.empty()) << "the job reached the queue";
  // replace_extension() changes the path it is called on, hence the copy: for a job 12.pdf the
  // title is read from 12.title.
  EXPECT_EQ(readFile(fs::path(job).replace_extension(".title")), "Print Job");
  EXPECT_EQ(pdfInfo(job.string(), "Pages"), "4");
  // The first nine characters hold just "612 x 792"; whatever the tool prints after the size is
  // ignored.
  EXPECT_EQ(pdfInfo(job.string(), "Page size").substr(0, 9), "612 x 792");
  for (int page = 1; page <= 4; ++page) {
    const std::string shown = pdfText(job.string(), page);
    EXPECT_NE(shown.find("Page " + std::to_string(page) + " of 4"), std::string::npos) << shown;
    EXPECT_NE(shown.find("paged-sample.txt"), std::string::npos) << "the footer's file name";
  }
}

TEST(CupsJob, RangeCurrentAndLandscapeJobs) {
  std::vector<std::string> lines;
  for (int p = 1; p <= 5; ++p) {
    lines.push_back("body of page " + std::to_string(p));
    lines.push_back(".Page");
  }
  // The break after the last body goes, leaving five bodies and four breaks, which make exactly
  // five pages.
  lines.pop_back();
  PPPreviewRun* run = PPStartPreviewRun(captureRecord(""), PPJoinLines(lines));
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->engine.PPMaxPages, 5);

  // Takes the snapshot, prints and waits, in that order. The job's own result is dropped, because
  // these checks look at what the server received.
  auto print = [&](PPPrintScope scope, const char* from, const char* to) {
    PPPrintJobRequest request;
    request.scope = scope;
    request.fromText = from;
    request.toText = to;
    const auto before = capturedJobs();
    (void)PPPrintJob(run->engine, run->draw, request);
    return nextJob(before);
  };
  // A range that is both reversed and past the end: from 9 to 3 in a five-page text must still
  // give one page, the fifth.
  fs::path job = print(PPPrintRange, "9", "3");
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(pdfInfo(job.string(), "Pages"), "1");
  EXPECT_NE(pdfText(job.string(), 1).find("body of page 5"), std::string::npos);

  // The current page is set directly, without a command, and the job must follow it.
  run->engine.PPCurrentPage = 2;
  job = print(PPPrintCurrent, "", "");
  EXPECT_EQ(pdfInfo(job.string(), "Pages"), "1");
  EXPECT_NE(pdfText(job.string(), 1).find("body of page 2"), std::string::npos);

  PPRunCommand(*run, PPIdOrientation);  // landscape, re-paginated
  job = print(PPPrintAll, "", "");
  EXPECT_EQ(pdfInfo(job.string(), "Page size").substr(0, 9), "792 x 612");
  // The page count is read from the engine after the command, since the turned sheet may break the
  // text differently than the five pages before.
  EXPECT_EQ(pdfInfo(job.string(), "Pages"), std::to_string(run->engine.PPMaxPages));
  PPCloseRun(*run);
  PPDiscardPreviewRun();
}

// Quiet mode 2 prints every page to the queue; its range is not consulted.
TEST(CupsJob, QuietModeTwoPrintsEveryPageAndKeepsTheCallersRecord) {
  PPSettings s = captureRecord("");
  s.PPQuietMode = 2;
  // If the range were consulted, pages 2 to 3 would give a job of two pages; the four expected
  // below show that it is not.
  s.PPQuietFrom = 2;
  s.PPQuietTo = 3;
  const PPSettings before = s;
  std::string text = PPRepeatTrimmed(PPPagedBlock(), 1);
  const std::string textBefore = text;
  const auto jobs = capturedJobs();
  Folioscope(s, text);
  const fs::path job = nextJob(jobs);
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(pdfInfo(job.string(), "Pages"), "4");
  EXPECT_NE(pdfText(job.string(), 1).find("Page 1 of 4"), std::string::npos);
  EXPECT_NE(pdfText(job.string(), 4).find("Page 4 of 4"), std::string::npos);
  // Compares the raw bytes of the whole record, so a change to any field by the call is caught,
  // including those this test never names.
  EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0);
  EXPECT_EQ(text, textBefore);
}

// What a job to a queue came to: the server's job id, which names the
// captured file, or the server's refusal; no temporary file is left either way.
TEST(CupsJob, TheResultNamesTheJobOrTheServersRefusal) {
  // The process id keeps test programs running side by side out of each other's folder; anything
  // left under the same name is cleared first.
  const fs::path temporary = jobsDir().parent_path() / ("tmp-" + std::to_string(getpid()));
  fs::remove_all(temporary);
  fs::create_directories(temporary);
  // Temporary files made through TMPDIR now land in a folder of this test's own, so the check that
  // it is empty can see one left behind.
  setenv("TMPDIR", temporary.c_str(), 1);
  struct Case { const char* queue; bool delivered; const char* says; };
  for (const Case& c : {Case{"Capture", true, ""}, Case{"Rejecting", false, "not accepting"}}) {
    SCOPED_TRACE(c.queue);
    PPSettings s = captureRecord("");
    PPStoreText(s.PPPrinterName, c.queue);
    PPPreviewRun* run = PPStartPreviewRun(s, PPRepeatTrimmed(PPPagedBlock(), 1));
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(PPReadText(run->engine.settings.PPPrinterName), c.queue);
    const auto before = capturedJobs();
    const PPPrintJobResult r = PPPrintJob(run->engine, run->draw, PPPrintJobRequest{});
    EXPECT_EQ(r.printer, c.queue);
    EXPECT_EQ(r.status.ok(), c.delivered) << r.status.error;
    EXPECT_EQ(r.file, "");
    if (c.delivered) {
      EXPECT_EQ(r.status.error, "");
      const fs::path job = nextJob(before);
      ASSERT_FALSE(job.empty());
      // The link between result and capture: job id 12 must have arrived as 12.pdf.
      EXPECT_EQ(job.stem().string(), std::to_string(r.jobId));
      EXPECT_EQ(pdfInfo(job.string(), "Pages"), "4");
    } else {
      EXPECT_EQ(r.jobId, 0);
      EXPECT_NE(r.status.error.find(c.says), std::string::npos) << r.status.error;
      EXPECT_NE(r.status.error.find(c.queue), std::string::npos) << r.status.error;
      // Gives a job that should not exist half a second to turn up; comparing at once could pass
      // merely because it was still on its way.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_EQ(capturedJobs(), before) << "no job reached the printer";
    }
    EXPECT_TRUE(fs::is_empty(temporary)) << "no temporary file left";
    PPCloseRun(*run);
    PPDiscardPreviewRun();
  }
  // Unset before the folder is removed, so that nothing later in this process is pointed at a
  // folder that is gone.
  unsetenv("TMPDIR");
  fs::remove_all(temporary);
}

// Stopping the server in the middle of a job: the job ends soon, nothing
// crashes, and the preview goes on working; the server is started again.
TEST(CupsJob, AServerThatGoesAwayMidJob) {
  const fs::path dir = jobsDir().parent_path();
  const std::string scripts = FOLIOSCOPE_CUPS_SCRIPTS;
  // Long enough that page 10, where the server is stopped, lies well inside the job; the check for
  // more than 20 pages guards this.
  PPPreviewRun* run = PPStartPreviewRun(captureRecord(""), PPRepeatTrimmed(PPWelcomeBlock(), 300));
  ASSERT_NE(run, nullptr);
  ASSERT_GT(run->engine.PPMaxPages, 20);
  PPPrintJobRequest request;
  // std::system waits for the script to return, so composing is held at page 10 until then and the
  // remaining pages follow afterwards.
  request.progress = [&](int32_t page, int32_t) {
    if (page == 10) std::system(("bash '" + scripts + "/stop.sh' '" + dir.string() + "'").c_str());
  };
  const auto start = Clock::now();
  const PPPrintJobResult result = PPPrintJob(run->engine, run->draw, request);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(seconds, 60.0);
  // All pages are still composed after the server has gone; the failure shows in the status and in
  // the job id of 0, not in a smaller page count.
  EXPECT_EQ(result.pages, run->engine.PPMaxPages);
  EXPECT_FALSE(result.status.ok()) << "the job never reached the queue";
  EXPECT_EQ(result.jobId, 0);
  EXPECT_FALSE(result.status.error.empty());

  // The preview still works: pages, zoom and a new pagination.
  PPRunCommand(*run, PPIdZoom);
  PPRunCommand(*run, PPIdWordWrap);
  PPRunCommand(*run, PPIdHome);
  EXPECT_EQ(run->engine.PPCurrentPage, 1);
  PPCloseRun(*run);
  PPDiscardPreviewRun();
  // The other tests here print to the same server, so it has to be up again before this one ends.
  ASSERT_EQ(std::system(("bash '" + scripts + "/start.sh' '" + dir.string() + "'").c_str()), 0);
}

}  // namespace
