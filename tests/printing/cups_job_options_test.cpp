// Job options as the test print server records them with each job: those the
// queue offers reach the job, the others are named and left out; a queue
// that refuses jobs gives the server's reason.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "printing/queue_job.h"
#include "support/job_attributes.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// A one-page PDF document, open for reading.
struct PdfFile {
  // tmpfile() gives a file that vanishes when it is closed, so the fclose deleter is all the
  // cleanup a test needs. If it cannot be made, the pointer is null and the deleter is not run.
  PdfFile() : file(std::tmpfile(), &std::fclose) {
    static const char pdf[] =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>endobj\n"
        "trailer<</Root 1 0 R>>\n%%EOF\n";
    // One byte less than sizeof pdf, to leave out the string's closing NUL. The flush is needed
    // because callers hand on the descriptor: bytes still in the stdio buffer would not be seen
    // through it. A short write or a failed flush drops the file, so fd() gives -1.
    if (file && (std::fwrite(pdf, 1, sizeof pdf - 1, file.get()) != sizeof pdf - 1 ||
                 std::fflush(file.get()) != 0))
      file.reset();
  }
  int fd() const { return file ? fileno(file.get()) : -1; }
  std::unique_ptr<FILE, int (*)(FILE*)> file;
};

// The job's attributes that the tests look at.
Attributes jobAttributes(int id) {
  // The leading :: reaches the helper of the same name in the global namespace; without it the
  // one-argument function being defined here would hide that helper and the call would not
  // compile.
  const Attributes found = ::jobAttributes(
      id, {"copies", "job-name", "media", "number-up", "orientation-requested", "sides"});
  // This does not stop the test: an empty map still goes back to the caller, which is why the
  // tests ask count() before at().
  EXPECT_FALSE(found.empty()) << cupsLastErrorString();
  return found;
}

TEST(CupsJobOptions, OfferedOptionsReachTheJob) {
  struct Case { const char* what; PPQueueJobOptions options; Attributes expected; };
  PPQueueJobOptions all;
  all.media = "Letter";
  all.orientation = PPQueueOrientation::Landscape;
  all.copies = 2;
  all.sides = PPJobSides::TwoSidedLongEdge;
  all.numberUp = 2;
  PPQueueJobOptions portrait, shortEdge, oneSided, four;
  portrait.orientation = PPQueueOrientation::Portrait;
  shortEdge.sides = PPJobSides::TwoSidedShortEdge;
  oneSided.sides = PPJobSides::OneSided;
  four.numberUp = 4;
  // Each expected map holds just the attributes that its case sets. Letter is asked for by its
  // short name and comes back from the server under its standard media name.
  const Case cases[] = {
      {"all", all, {{"media", "na_letter_8.5x11in"}, {"orientation-requested", "landscape"},
                    {"copies", "2"}, {"sides", "two-sided-long-edge"}, {"number-up", "2"}}},
      {"portrait", portrait, {{"orientation-requested", "portrait"}}},
      {"short edge", shortEdge, {{"sides", "two-sided-short-edge"}}},
      {"one side", oneSided, {{"sides", "one-sided"}}},
      {"four up", four, {{"number-up", "4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own document, so none depends on the read position an earlier submission
    // left behind.
    PdfFile pdf;
    ASSERT_GE(pdf.fd(), 0);
    const PPQueueJob job = PPSubmitPdfToQueue("Capture", "Print Job", pdf.fd(), c.options);
    ASSERT_GT(job.id, 0) << job.error;
    EXPECT_EQ(job.error, "");
    EXPECT_TRUE(job.notOffered.empty());
    const Attributes got = jobAttributes(job.id);
    EXPECT_EQ(got.count("job-name") ? got.at("job-name") : "", "Print Job");
    for (const auto& [name, value] : c.expected)
      EXPECT_EQ(got.count(name) ? got.at(name) : "(none)", value) << name;
  }
}

TEST(CupsJobOptions, OptionsTheQueueLacksAreNamedAndLeftOut) {
  PPQueueJobOptions options;
  options.media = "A4";
  options.copies = 0;
  options.numberUp = 3;
  options.sides = PPJobSides::TwoSidedLongEdge;
  PdfFile pdf;
  const PPQueueJob job = PPSubmitPdfToQueue("Capture", "Print Job", pdf.fd(), options);
  ASSERT_GT(job.id, 0) << job.error;
  // The comparison is ordered: media, then copies, then number-up, each as name=value. The
  // two-sided option is offered, so it must be absent from the list and present on the job.
  EXPECT_EQ(job.notOffered, (std::vector<std::string>{"media=A4", "copies=0", "number-up=3"}));
  const Attributes got = jobAttributes(job.id);
  EXPECT_EQ(got.count("sides") ? got.at("sides") : "", "two-sided-long-edge");
  // The server may fill in a value of its own or none, so the test only rules out the value that
  // was refused.
  EXPECT_NE(got.count("number-up") ? got.at("number-up") : "", "3");
  EXPECT_NE(got.count("media") ? got.at("media") : "", "A4");
}

TEST(CupsJobOptions, ARefusedJobGivesTheServersReason) {
  PPQueueJobOptions copies;
  copies.copies = 2;
  struct Case { const char* queue; PPQueueJobOptions options; const char* says; };
  // A refusal has to read the same with and without options, so Rejecting is tried both ways; the
  // third queue does not exist at all.
  for (const Case& c : {Case{"Rejecting", {}, "not accepting"},
                        Case{"Rejecting", copies, "not accepting"},
                        Case{"No Such Queue", copies, "does not exist"}}) {
    SCOPED_TRACE(std::string(c.queue) + (c.options.empty() ? "" : " with options"));
    PdfFile pdf;
    const PPQueueJob job = PPSubmitPdfToQueue(c.queue, "Print Job", pdf.fd(), c.options);
    EXPECT_EQ(job.id, 0);
    EXPECT_NE(job.error.find(c.says), std::string::npos) << job.error;
    // The reason must fit on one line.
    EXPECT_EQ(job.error.find('\n'), std::string::npos) << job.error;
  }
}

}  // namespace
