// Pages built on worker threads give the same document as pages built one
// after the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/worker_pool.h"
#include "pdf/page_pool.h"
#include "pdf_fixture.h"
#include "text/text_font.h"

namespace {

// SetUp lays out the lines, build turns one page's lines into content and write makes a whole file
// of the pages. build is const and only reads the members, so worker threads can share the
// fixture; write sets image_ and must not run beside it.
class PdfParallelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PPTextFont serif("Liberation Serif", 0, 10);
    PPTextFont sans("DejaVu Sans", 0, 9);
    for (int p = 0; p < kPages; ++p) {
      std::vector<std::string> texts;
      for (int l = 0; l < 12; ++l) {
        texts.push_back("Line " + std::to_string(l) + " of page " + std::to_string(p) +
                        (l % 4 == 0 ? " office \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D" : " caf\xC3\xA9") +
                        (p % 5 == 0 ? " \xE6\x97\xA5\xE6\x9C\xAC" : ""));
      }
      pages_.push_back(LayOutTestLines(p % 3 == 0 ? sans : serif, texts, 60, 14));
    }
  }

  PPPdfPage build(std::size_t p) const {
    PPPageContent content(595, 842);
    content.setStrokeColour(PPPdfColour{0, 0, 128});
    content.setDash(PPDashStyle::DashDot);
    content.rectangle(PPPdfRect{30, 30, 535, 782}, PPPaint::Stroke);
    for (const TestLine& line : pages_[p]) {
      content.text(line.layout, line.text, line.x, line.baseline, PPPdfColour{20, 20, 20});
    }
    content.image(image_, PPPdfRect{400, 700, 80, 40});
    return content.finish();
  }

  std::string write(std::vector<PPPdfPage> pages) {
    std::ostringstream out;
    PPPdfStreamSink sink(out);
    PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
    // The id is set after the pages passed in were built, so it has to come out as the one they
    // already show.
    EXPECT_TRUE(document.addRgbImage(2, 2, std::string(12, '\x7F'), {}, image_).ok());
    for (PPPdfPage& page : pages) EXPECT_TRUE(document.addPage(std::move(page)).ok());
    EXPECT_TRUE(document.finish().ok());
    return out.str();
  }

  static constexpr int kPages = 40;
  std::vector<std::vector<TestLine>> pages_;
  // Starts at 1, the id expected for the first image, because the first pages are built before
  // write has registered any.
  PPPdfImageId image_ = 1;
};

TEST_F(PdfParallelTest, TheBytesDependOnNeitherThreadsNorBuildOrder) {
  const auto bind = [this](std::size_t p) { return build(p); };
  std::string one;
  {
    // The limit lasts for this block only, so the next build uses the normal number of workers.
    const PPWorkerLimit alone(1);
    one = write(PPBuildPages(kPages, bind));
  }
  const std::string all = write(PPBuildPages(kPages, bind));
  std::vector<PPPdfPage> backwards(kPages);
  // The test comes before the decrement takes effect in the body, so the unsigned index runs from
  // 39 to 0 and stops without wrapping.
  for (std::size_t p = kPages; p-- > 0;) backwards[p] = build(p);
  const std::string reversed = write(std::move(backwards));
  // Two empty or failed documents would also be equal, so a real size is required first.
  ASSERT_GT(one.size(), 1000u);
  EXPECT_TRUE(one == all) << "1 thread: " << one.size() << " bytes, " << PPWorkerCount() << ": "
                          << all.size();
  EXPECT_TRUE(one == reversed);

  int status = -1;
  const std::string file = SaveTestFile(one);
  const std::string check = RunCommand("qpdf --check " + file, &status);
  EXPECT_EQ(status, 0) << check;
  std::remove(file.c_str());
}

TEST(PdfPagePool, RunsEveryIndexOnceAndPassesOnAFailure) {
  std::vector<int> runs(1000, 0);
  // Each index has its own counter, so calls for different indexes do not write to the same one. A
  // skipped or repeated index shows as a value other than 1.
  PPRunOnPool(runs.size(), [&](std::size_t i) { ++runs[i]; });
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 1000);
  try {
    PPRunOnPool(100, [](std::size_t i) {
      // The exception has to reach this thread with its type and message intact, as the catch
      // below looks at both.
      if (i == 17) throw std::runtime_error("failed at " + std::to_string(i));
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "failed at 17");
  }
  // The pool is whole after a failure.
  std::fill(runs.begin(), runs.end(), 0);
  // Again a full round: a worker lost to the exception, or work left over from it, could show up
  // here.
  PPRunOnPool(runs.size(), [&](std::size_t i) { ++runs[i]; });
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 1000);
}

}  // namespace
