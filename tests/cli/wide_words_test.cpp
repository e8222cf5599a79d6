// Text without blanks and words wider than the line, through the program:
// their pieces are page lines, and on paper every character is inside the
// text rectangle.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "engine/pagination.h"
#include "support/pdf_tools.h"
#include "support/pdf_words.h"

namespace {

namespace fs = std::filesystem;

// A Chinese paragraph, closing punctuation among its ideographs.
std::string chineseParagraph() {
  std::string p;
  for (int i = 0; i < 30; ++i)
    p += "\u6625\u7720\u4E0D\u89BA\u66C9\uFF0C\u8655\u8655\u805E\u557C\u9CE5\u3002\uFF08\u5B5F"
         "\u6D69\u7136\uFF09";
  return p;
}

std::string letters(std::size_t n) {
  std::string word;
  for (std::size_t i = 0; i < n; ++i) word += static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return word;
}

bool startsWithClosing(const std::string& line) {
  for (const char* closing : {"\uFF0C", "\u3002", "\uFF09"})
    if (line.rfind(closing, 0) == 0) return true;
  return false;
}

TEST(WideWords, LinesGivesTheirPiecesAsLines) {
  const std::vector<std::string> source = {chineseParagraph(), letters(3000),
                                           "ordinary words on a line"};
  const cli_test::Result r =
      cli_test::run("lines - --printer 'PDF File'", PPJoinLines(source));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = PPSplitLines(r.out);
  // The lines, in order, make up the source lines piece by piece.
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < source.size(); ++i) {
    std::string joined;
    int pieces = 0;
    while (at < lines.size() && joined.size() < source[i].size()) {
      EXPECT_FALSE(startsWithClosing(lines[at])) << lines[at];
      joined += lines[at++];
      ++pieces;
    }
    EXPECT_EQ(joined, source[i]) << "line " << i;
    EXPECT_GT(pieces, 5) << "line " << i;
  }
  ASSERT_LT(at, lines.size());
  EXPECT_EQ(lines[at], source.back());
  EXPECT_EQ(at + 1, lines.size());
}

TEST(WideWords, PrintedChineseIsAllInsideTheTextRectangle) {
  cli_test::TempFiles files;
  const fs::path pdf = files.add("chinese.pdf");
  const std::string paragraph = chineseParagraph();
  const cli_test::Result r = cli_test::run(
      "print - -q --printer 'PDF File' -o '" + pdf.string() + "'", paragraph);
  ASSERT_EQ(r.status, 0) << r.err;
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(pdfInfo(pdf.string(), "Page size").c_str(), "%lf x %lf", &width, &height),
            2);
  // One-inch margins below the header's inch.
  const double left = 72, right = width - 72, top = 72 * 2, bottom = height - 72 * 2;
  constexpr double kPdfRounding = 0.01;
  int inBody = 0;
  for (const PdfWord& w : pdfWords(pdf.string(), 1)) {
    if (w.yMin < top - 1 || w.yMin > bottom) continue;
    ++inBody;
    EXPECT_GE(w.xMin, left - kPdfRounding) << w.text;
    EXPECT_LE(w.xMax, right + kPdfRounding) << w.text;
  }
  EXPECT_GT(inBody, 5) << "the paragraph on several lines";
  // Every character comes back, in order.
  std::string text;
  for (char c : runCommand("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null"))
    if (c != ' ' && c != '\n') text += c;
  EXPECT_NE(text.find(paragraph), std::string::npos) << text;
}

}  // namespace
