// Write errors reach the caller as one line naming the cause.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "pdf_fixture.h"
#include "text/text_font.h"

namespace {

// Returns the first failure, whether a page or the finish reports it. The finish counts as well,
// since a sink that buffers may meet the error only there.
PPStatus writeTo(PPPdfSink& sink) {
  PPTextFont font("Liberation Serif", 0, 10);
  const std::vector<TestLine> lines =
      LayOutTestLines(font, {"Some words to write", "and some more"});
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 0});
  for (int p = 0; p < 3; ++p) {
    const PPStatus status = document.addPage(BuildTestPage(lines));
    if (!status.ok()) return status;
  }
  return document.finish();
}

// `/dev/full` opens normally but fails each write with ENOSPC, whose system text ends the expected
// message.
TEST(PdfWriteErrors, AFullDeviceIsReported) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  PPPdfFdSink sink(fd);
  const PPStatus status = writeTo(sink);
  close(fd);
  EXPECT_EQ(status.error, "cannot write the PDF: No space left on device");
}

// A stream gives no system error code, so the cause is a fixed phrase.
TEST(PdfWriteErrors, AFailedStreamIsReported) {
  std::ofstream closed;  // never opened: every write fails
  PPPdfStreamSink sink(closed);
  const PPStatus status = writeTo(sink);
  EXPECT_EQ(status.error, "cannot write the PDF: the output stream failed");
}

TEST(PdfWriteErrors, ADescriptorThatWorksGetsTheWholeDocument) {
  const std::string file = SaveTestFile("");
  // Without `O_CREAT` the file must already exist, which is why an empty one is saved first.
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  PPPdfFdSink sink(fd);
  const PPStatus status = writeTo(sink);
  close(fd);
  EXPECT_TRUE(status.ok()) << status.error;
  int rc = -1;
  // qpdf ends with a status other than 0 for warnings as well as errors, so 0 means it found
  // neither.
  const std::string check = RunCommand("qpdf --check " + file, &rc);
  EXPECT_EQ(rc, 0) << check;
  std::remove(file.c_str());
}

}  // namespace
