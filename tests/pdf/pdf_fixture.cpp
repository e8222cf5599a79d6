#include "pdf_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/scratch.h"

std::vector<TestLine> LayOutTestLines(const PPTextFont& font, const std::vector<std::string>& texts,
                                      double top, double step) {
  std::vector<TestLine> lines;
  double baseline = top;
  for (const std::string& text : texts) {
    lines.push_back(TestLine{text, PPLayOutLine(font, text), 72, baseline});
    baseline += step;
  }
  return lines;
}

std::string WriteTestDocument(std::vector<PPPdfPage> pages) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
  for (PPPdfPage& page : pages) {
    const PPStatus status = document.addPage(std::move(page));
    EXPECT_TRUE(status.ok()) << status.error;
  }
  const PPStatus status = document.finish();
  EXPECT_TRUE(status.ok()) << status.error;
  return out.str();
}

std::string SaveTestFile(const std::string& bytes, const std::string& suffix) {
  static const support::ScratchFolder folder("pdf_test-");
  std::string pattern = (folder / "XXXXXX").string() + suffix;
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  std::ofstream(pattern, std::ios::binary) << bytes;
  return pattern;
}

std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int rc = pclose(pipe);
  if (status != nullptr) *status = rc;
  return output;
}

PPPdfPage BuildTestPage(const std::vector<TestLine>& lines) {
  PPPageContent content(612, 792);
  for (const TestLine& line : lines) {
    content.text(line.layout, line.text, line.x, line.baseline, PPPdfColour{});
  }
  return content.finish();
}
