// The PDF a print job comes to, on the queue Capture and from the built-in
// printer: sound, its fonts embedded subsets, each page holding the lines
// the program paginates to it, the paper as designed and each image once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/captured_jobs.h"
#include "cli/printed_pdf.h"
#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

// Rows on three pages and more, the first page ended early by the page
// marker line.
std::string document() {
  std::string text;
  for (int row = 1; row <= 130; ++row) {
    if (row == 10) text += ".Page\n";
    char line[64];
    std::snprintf(line, sizeof line, "row-%03d alpha beta gamma\n", row);
    text += line;
  }
  return text;
}

std::vector<std::string> split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(by, at);
    parts.push_back(text.substr(at, end - at));
    if (end == std::string::npos) return parts;
    at = end + by.size();
  }
}

// The job's PDF: the file -o named, or the one Capture kept.
fs::path printedFile(const Result& r, const fs::path& output) {
  if (!output.empty()) return output;
  std::smatch said;
  if (!std::regex_search(r.err, said, std::regex("to Capture, job ([0-9]+)"))) return {};
  return capturedJob(std::stoi(said[1]));
}

TEST(PrintedPdf, IsSoundAndHoldsThePaginatedLines) {
  ASSERT_TRUE(std::getenv("FOLIOSCOPE_CAPTURE_DIR"));
  struct Case {
    const char* what;
    bool toFile;           // -o, else the queue Capture
    const char* settings;  // --set words
    const char* pageSize;  // pdfinfo's, as designed
  };
  const Case cases[] = {
      {"Capture, portrait", false, "", "612 x 792 pts (letter)"},
      {"Capture, landscape", false, "--set PPOrientation=0", "792 x 612 pts (letter)"},
      {"PDF File, portrait", true, "", "612 x 792 pts (letter)"},
      {"PDF File, landscape", true, "--set PPOrientation=0", "792 x 612 pts (letter)"},
  };
  const std::string text = document();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFiles files;
    const fs::path out = c.toFile ? files.add("printed.pdf") : fs::path();
    const std::string printer = c.toFile ? "--printer 'PDF File'" : "--printer Capture";
    // The background too: three images on every page.
    const std::string settings = std::string("--set PPShowBGImage=1 ") + c.settings;
    Shell shell;
    shell.env = "LC_ALL=C";
    const Result printed = runIn(
        shell, "print - " + settings + (c.toFile ? " -o '" + out.string() + "'" : " " + printer),
        text);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const fs::path pdf = printedFile(printed, out);
    ASSERT_FALSE(pdf.empty()) << printed.err;
    if (!c.toFile) files.paths.push_back(pdf);

    EXPECT_EQ(qpdfFindings(pdf), "");
    EXPECT_EQ(fontsNotEmbeddedSubsets(pdf), "");
    EXPECT_EQ(pdfInfo(pdf, "Page size"), c.pageSize);
    EXPECT_EQ(pdfInfo(pdf, "Page rot"), "0");

    // The pages as the program paginates them: the marker line ends the
    // first page, so the row after it opens the second.
    const Result lines = runIn(shell, "lines - " + settings + " " + printer, text);
    ASSERT_EQ(lines.status, 0) << lines.err;
    const std::vector<std::string> all = split(lines.out, "\r\n");
    const auto second = std::find(all.begin(), all.end(), "row-010 alpha beta gamma");
    ASSERT_NE(second, all.end()) << lines.out;
    const auto perPage = static_cast<std::size_t>(second - all.begin());
    ASSERT_GT(perPage, 9u);
    const std::size_t pages = (all.size() + perPage - 1) / perPage;
    ASSERT_GE(pages, 3u);
    ASSERT_EQ(pdfInfo(pdf, "Pages"), std::to_string(pages));
    for (std::size_t page = 0; page < pages; ++page) {
      std::vector<std::string> expected;
      for (std::size_t i = page * perPage; i < std::min(all.size(), (page + 1) * perPage); ++i)
        if (!all[i].empty()) expected.push_back(all[i]);
      EXPECT_EQ(bodyLines(pdf, static_cast<int>(page + 1), "row-"), expected) << "page " << page + 1;
    }

    // Header, footer and background on every page, each image stored once.
    const std::vector<ImageUse> uses = imagesDrawn(pdf);
    std::set<std::string> objects;
    std::vector<std::size_t> perPageUses(pages + 1);
    for (const ImageUse& use : uses) {
      objects.insert(use.object);
      if (use.page >= 1 && static_cast<std::size_t>(use.page) <= pages) ++perPageUses[use.page];
    }
    EXPECT_EQ(objects.size(), 3u);
    for (std::size_t page = 1; page <= pages; ++page)
      EXPECT_EQ(perPageUses[page], 3u) << "page " << page;
  }
}

TEST(PrintedPdf, AControlByteShowsTheMissingGlyphsBoxAsTheScreenDoes) {
  // Viewers draw an embedded font's missing glyph as nothing: its box is a
  // picture of its own, one per document, once per control byte shown.
  TempFiles files;
  struct Case { const char* what; std::string text; std::size_t boxes; };
  const Case cases[] = {{"plain text", "plain words\n", 0},
                        {"control bytes", std::string("a\x01" "b c\x02" "d\n"), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path pdf = files.add(std::string("box-") + (c.boxes ? "1" : "0") + ".pdf");
    const Result r = run("print - -q -o '" + pdf.string() +
                             "' --set PPShowHeader=0 --set PPShowFooter=0 --set PPShowBGImage=0",
                         c.text);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<ImageUse> uses = imagesDrawn(pdf.string());
    EXPECT_EQ(uses.size(), c.boxes);
    std::set<std::string> objects;
    for (const ImageUse& use : uses) objects.insert(use.object);
    EXPECT_EQ(objects.size(), c.boxes ? 1u : 0u);
  }
}

}  // namespace
