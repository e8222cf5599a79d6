// Printed pages of word-wrapped text keep every word inside the text
// rectangle, read back from the PDF the program prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/random_words.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"
#include "support/pdf_words.h"

namespace {

namespace fs = std::filesystem;

// The PDF's numbers carry a few decimals; nothing more is allowed for.
constexpr double kPdfRounding = 0.01;

struct Case {
  const char* name;
  const char* sets;                // --set options besides the default record's
  double marginLeft, marginRight;  // inches, as the record has them
  uint32_t seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrintWithinMargins : public testing::TestWithParam<Case> {};

TEST_P(PrintWithinMargins, NoPrintedWordRunsPastTheRightMargin) {
  const Case& c = GetParam();
  cli_test::TempFiles files;
  const fs::path pdf = files.add(std::string("margins-") + c.name + ".pdf");
  const std::vector<std::string> words = cli_test::randomWords(c.seed, 5000);
  const cli_test::Result r =
      cli_test::run("print - -q --printer 'PDF File' -o '" + pdf.string() + "' " + c.sets,
                    cli_test::paragraphsOf(words, c.seed));
  ASSERT_EQ(r.status, 0) << r.err;

  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(pdfInfo(pdf.string(), "Page size").c_str(), "%lf x %lf", &width, &height),
            2);
  const int pages = std::stoi(pdfInfo(pdf.string(), "Pages"));
  ASSERT_GE(pages, 8) << "several pages of words";
  // The built-in printer has no dead zones: the text rectangle is the paper
  // less the margins, and below the header's inch and the top margin.
  const double left = 72 * c.marginLeft, right = width - 72 * c.marginRight;
  const double top = 72 * 2, bottom = height - 72 * 2;

  std::vector<std::string> printed;
  int past = 0, beforeLeft = 0;
  double widest = 0, worst = 0;
  std::string worstWord;
  for (int page = 1; page <= pages; ++page) {
    for (const PdfLine& line : pdfLines(pdfWords(pdf.string(), page), top - 1, bottom)) {
      widest = std::max(widest, line.xMax);
      for (const PdfWord& w : line.words) {
        printed.push_back(w.text);
        if (w.xMax > right + kPdfRounding) ++past;
        if (w.xMin < left - kPdfRounding) ++beforeLeft;
        if (w.xMax - right > worst) {
          worst = w.xMax - right;
          worstWord = w.text + " on page " + std::to_string(page);
        }
      }
    }
  }
  // Every word printed once, in order, in the body.
  const auto differ = std::mismatch(words.begin(), words.end(), printed.begin(), printed.end());
  EXPECT_EQ(printed.size(), words.size());
  if (differ.first != words.end())
    ADD_FAILURE() << "word " << differ.first - words.begin() + 1 << " is " << *differ.first
                  << ", printed "
                  << (differ.second == printed.end() ? std::string("nothing") : *differ.second);
  EXPECT_EQ(past, 0) << past << " of " << printed.size() << " words end past the right margin at "
                     << right << " pt; the farthest by " << worst << " pt: " << worstWord;
  EXPECT_EQ(beforeLeft, 0) << "words start left of the left margin at " << left << " pt";
  EXPECT_GT(widest, right - 12) << "the wrap fills the lines up to the margin";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PrintWithinMargins,
    testing::Values(Case{"TimesNewRoman10", "", 1, 1, 11},
                    Case{"Arial11", "--set 'PPBodyFontName=Arial' --set PPBodyFontSize=11", 1, 1,
                         12},
                    Case{"TimesBoldItalic12Narrow",
                         "--set PPBodyFontSize=12 --set PPBodyFontStyle=3 --set PPMarginLeft=1.3 "
                         "--set PPMarginRight=1.7",
                         1.3, 1.7, 13}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
