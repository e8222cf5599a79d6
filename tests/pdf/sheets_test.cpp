// Pages put on sheets: as many sheets as the pages need, each page's text
// where its cell is, the fonts shared by every sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "pdf/sheet_writer.h"
#include "pdf_fixture.h"
#include "text/text_font.h"

namespace {

struct Word {
  double x, y;  // centre, from the top left
};

// Page by page, the words pdftotext finds and where.
std::vector<std::map<std::string, Word>> wordsByPage(const std::string& file) {
  const std::string html = RunCommand("pdftotext -bbox -enc UTF-8 " + file + " -");
  // `[\s\S]` is used because a dot does not match line breaks here, and the lazy `*?` ends each
  // match at the nearest `</page>`, so two pages are never taken as one.
  const std::regex page("<page [^>]*>([\\s\\S]*?)</page>");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  std::vector<std::map<std::string, Word>> pages;
  for (auto p = std::sregex_iterator(html.begin(), html.end(), page); p != std::sregex_iterator(); ++p) {
    pages.emplace_back();
    // The word iterator points into this string, so it needs a named copy that outlives the inner
    // loop. A word found twice on a page keeps only its last position.
    const std::string body = (*p)[1];
    for (auto w = std::sregex_iterator(body.begin(), body.end(), word); w != std::sregex_iterator(); ++w)
      pages.back()[(*w)[5]] = Word{(std::stod((*w)[1]) + std::stod((*w)[3])) / 2,
                                   (std::stod((*w)[2]) + std::stod((*w)[4])) / 2};
  }
  return pages;
}

// Gives each page one word of its own, Word1, Word2 and so on, by which the caller can tell in
// which cell the page landed. Failures are noted with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string sheetsOf(int pages, int perSheet) {
  static const PPTextFont font("Liberation Serif", 0, 40);
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
  PPPdfSheets sheets(document, perSheet);
  for (int p = 1; p <= pages; ++p) {
    // The page's word near its top left corner.
    const PPStatus status =
        sheets.addPage(BuildTestPage(LayOutTestLines(font, {"Word" + std::to_string(p)}, 100)));
    EXPECT_TRUE(status.ok()) << status.error;
  }
  // The sheets are finished before the document: with 5 pages at 2 a sheet, the last sheet is
  // still half empty when the loop ends. The bytes are taken only after both.
  EXPECT_TRUE(sheets.finish().ok());
  EXPECT_TRUE(document.finish().ok());
  return SaveTestFile(out.str());
}

TEST(PdfSheets, EachPageInItsCellOnAsManySheetsAsNeeded) {
  struct Case {
    int pages, perSheet;
    int sheets;
    const char* size;
    int columns, rows;
  };
  // Full and partly filled last sheets both occur: 5 pages at 2 need a third sheet for one page,
  // while 8 at 4 end exactly on the second, with no empty sheet after it.
  const Case cases[] = {
      {5, 2, 3, "792 x 612", 2, 1},
      {2, 2, 1, "792 x 612", 2, 1},
      {5, 4, 2, "612 x 792", 2, 2},
      {8, 4, 2, "612 x 792", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages) + " pages, " + std::to_string(c.perSheet) + " a sheet");
    const std::string file = sheetsOf(c.pages, c.perSheet);
    int status = -1;
    const std::string check = RunCommand("qpdf --check " + file, &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    const std::string info = RunCommand("pdfinfo " + file);
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.sheets) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       " + std::string(c.size) + " pts"), std::string::npos) << info;
    // One embedded face for all of them.
    const std::string fonts = RunCommand("pdffonts " + file);
    // pdffonts prints two heading lines and then one line a font, so three line ends mean a single
    // font.
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;

    const auto pages = wordsByPage(file);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.sheets));
    // `stod` stops at the first character that is not part of the number, so "792 x 612" gives
    // 792. Skipping the six characters "792 x " leaves 612, which holds for three-digit widths.
    const double width = std::stod(c.size), height = std::stod(std::string(c.size).substr(6));
    for (int p = 1; p <= c.pages; ++p) {
      const std::string name = "Word" + std::to_string(p);
      SCOPED_TRACE(name);
      // Pages count from 1, sheets and cells from 0: page 5 at 4 a sheet is on sheet 4 / 4 = 1, in
      // cell 4 % 4 = 0.
      const auto& words = pages[static_cast<std::size_t>((p - 1) / c.perSheet)];
      ASSERT_EQ(words.count(name), 1u);
      const int cell = (p - 1) % c.perSheet;
      const Word at = words.at(name);
      // Dividing by the cell size and dropping the fraction gives the column. On a sheet 792 wide
      // with two columns, a centre from 396 up to 792 is in column 1.
      EXPECT_EQ(static_cast<int>(at.x / (width / c.columns)), cell % c.columns);
      EXPECT_EQ(static_cast<int>(at.y / (height / c.rows)), cell / c.columns);
      // The integer division finds how many pages went on earlier sheets: for page 5 of 5 at 4 a
      // sheet that is 4, leaving min(4, 1) = 1 word. A stray or repeated page would change the
      // count.
      EXPECT_EQ(words.size(), static_cast<std::size_t>(std::min(c.perSheet, c.pages - (p - 1) / c.perSheet * c.perSheet)));
    }
    std::remove(file.c_str());
  }
}

TEST(PdfSheets, AFaultOfAPageFailsTheDocument) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
  PPPdfSheets sheets(document, 2);
  PPPdfPage page = BuildTestPage({});
  page.images.push_back(7);  // never registered
  // The sheet still has room for a second page, yet the error must come from this call and name
  // the image. The document's own finish must then fail too, so a caller that checks only the end
  // still learns of it.
  const PPStatus status = sheets.addPage(std::move(page));
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error.find("image 7"), std::string::npos) << status.error;
  EXPECT_FALSE(document.finish().ok());
}

}  // namespace
