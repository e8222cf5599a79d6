// A document of text pages in several faces, read back by the PDF tools.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "pdf/face_widths.h"
#include "pdf_fixture.h"
#include "text/text_font.h"

namespace {

// Page by page; the lines of kBoxedPages hold left-to-right text only.
const std::vector<std::vector<std::string>> kPages = {
    {"Café crème, naïve façade", "Zürich Ærøskøbing señor déjà vu", "AVATAR Wave To, fjord"},
    {"The office staff were efficient", "affine ruffle waffle", "Armenian Բարեւ too"},
    {"shalom שלום ends", "CJK 日本語 and more", "Third page, last line."},
};
// Zero-based indexes into kPages. The third page stays out because the box check takes a word's
// first glyph as its left edge, which fails for Hebrew.
const std::set<std::size_t> kBoxedPages = {0, 1};

// One document is built for the whole suite and the tests only read it, so none of them may change
// the file or the layouts in lines_.
class PdfDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    serif_ = new PPTextFont("Liberation Serif", 0, 11);
    sans_ = new PPTextFont("DejaVu Sans", 0, 12.5);
    std::vector<PPPdfPage> pages;
    lines_ = new std::vector<std::vector<TestLine>>();
    for (std::size_t p = 0; p < kPages.size(); ++p) {
      const PPTextFont& font = p == 1 ? *sans_ : *serif_;
      // The first baselines lie at 90, 100 and 110 on the three pages. On the first page the third
      // line is then at 90 + 2 * 23.5 = 137.
      lines_->push_back(LayOutTestLines(font, kPages[p], 90 + 10.0 * static_cast<double>(p), 23.5));
      // BuildTestPage only reads the lines, so lines_ keeps the layouts as expected positions
      // after the pages have moved into the document.
      pages.push_back(BuildTestPage(lines_->back()));
    }
    file_ = new std::string(SaveTestFile(WriteTestDocument(std::move(pages))));
  }
  static void TearDownTestSuite() {
    // The path is needed here, so the file goes before the string that names it.
    std::remove(file_->c_str());
    delete file_;
    delete lines_;
    delete sans_;
    delete serif_;
  }

  static std::vector<std::string> pageTexts() {
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed, so splitting at '\f' gives one string per page,
    // in page order.
    std::istringstream all(RunCommand("pdftotext -enc UTF-8 " + *file_ + " -"));
    std::string page;
    while (std::getline(all, page, '\f')) pages.push_back(page);
    return pages;
  }

  static PPTextFont* serif_;
  static PPTextFont* sans_;
  static std::vector<std::vector<TestLine>>* lines_;
  static std::string* file_;
};
PPTextFont* PdfDocumentTest::serif_;
PPTextFont* PdfDocumentTest::sans_;
std::vector<std::vector<TestLine>>* PdfDocumentTest::lines_;
std::string* PdfDocumentTest::file_;

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // Extraction through >> skips runs of white space, so no word is empty and a blank line gives an
  // empty list.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST_F(PdfDocumentTest, CheckedWithoutProblemsAndDescribed) {
  // RunCommand leaves the status alone when it cannot start a command, so -1 makes that case fail
  // too.
  int status = -1;
  const std::string check = RunCommand("qpdf --check " + *file_, &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
  EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;

  const std::string info = RunCommand("pdfinfo " + *file_);
  // The value goes into the pattern unescaped and must reach the end of the line. That is why the
  // version is given as "1\\.7" and the page size ends in ".*", which takes in a paper name after
  // "pts".
  const auto says = [&info](const std::string& field, const std::string& value) {
    return std::regex_search(info, std::regex(field + ": +" + value + "\n"));
  };
  EXPECT_TRUE(says("Title", "Print Job")) << info;
  EXPECT_TRUE(says("Producer", "Folioscope test")) << info;
  EXPECT_TRUE(says("Pages", std::to_string(kPages.size()))) << info;
  EXPECT_TRUE(says("Page size", "612 x 792 pts.*")) << info;
  EXPECT_TRUE(says("PDF version", "1\\.7")) << info;
  // WriteTestDocument passes 1700000000, which as Unix time falls in November 2023. Checking the
  // year alone keeps the test independent of the time zone.
  EXPECT_TRUE(std::regex_search(info, std::regex("CreationDate: +\\S.*2023"))) << info;
}

TEST_F(PdfDocumentTest, TextGivesBackEveryWordIncludingLigaturesAndAccents) {
  // The premise: the sans face forms one glyph of "ffi".
  const PPLineLayout office = PPLayOutLine(*sans_, "office");
  // With a single run its glyph count stands for the whole word. Fewer than 6 glyphs for 6 letters
  // proves that a ligature was formed, without which the search below would say nothing about
  // ligatures.
  ASSERT_EQ(office.runs.size(), 1u);
  ASSERT_LT(office.runs[0].count, 6u);

  const std::vector<std::string> pages = pageTexts();
  // The loop indexes pages by p, so a missing page has to stop the test here.
  ASSERT_GE(pages.size(), kPages.size());
  for (std::size_t p = 0; p < kPages.size(); ++p) {
    for (const std::string& line : kPages[p]) {
      for (const std::string& word : wordsOf(line)) {
        // Words are looked up one by one, so the spacing and line breaks pdftotext chooses do not
        // matter.
        EXPECT_NE(pages[p].find(word), std::string::npos)
            << "page " << p + 1 << " lacks \"" << word << "\":\n" << pages[p];
      }
    }
  }
}

TEST_F(PdfDocumentTest, WordBoxesAreWhereTheLayoutPutsThem) {
  struct Box {
    double xMin, yMin, xMax, yMax;
  };
  const std::string html = RunCommand("pdftotext -bbox -enc UTF-8 " + *file_ + " -");
  // The class [\s\S] also matches line ends, which a dot does not, and the lazy *? stops at the
  // first closing tag instead of swallowing the later pages.
  const std::regex page("<page [^>]*>([\\s\\S]*?)</page>");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  std::vector<std::vector<std::pair<std::string, Box>>> found;
  for (auto p = std::sregex_iterator(html.begin(), html.end(), page); p != std::sregex_iterator();
       ++p) {
    found.emplace_back();
    // The iterators below point into this string, so it needs a name that outlives them; a
    // temporary would leave them dangling.
    const std::string body = (*p)[1];
    for (auto w = std::sregex_iterator(body.begin(), body.end(), word);
         w != std::sregex_iterator(); ++w) {
      found.back().push_back({(*w)[5], Box{std::stod((*w)[1]), std::stod((*w)[2]),
                                            std::stod((*w)[3]), std::stod((*w)[4])}});
    }
  }
  ASSERT_EQ(found.size(), kPages.size()) << html;

  int checked = 0;
  for (std::size_t p : kBoxedPages) {
    // Counts through the words of the whole page as pdftotext lists them, while `at` starts again
    // with each line.
    std::size_t next = 0;
    for (const TestLine& line : (*lines_)[p]) {
      // Each word's left edge is its first glyph, its right edge the last
      // glyph's end, in the order of the line.
      std::size_t at = 0;
      for (const std::string& text : wordsOf(line.text)) {
        // The search starts where the previous word ended, so a word that occurs twice in a line
        // finds its own place.
        at = line.text.find(text, at);
        const std::size_t end = at + text.size();
        // The two edges may come from different runs if a word is split between faces. Where no
        // run begins or ends exactly at the word, -1 remains and the comparison below fails.
        double left = -1, right = -1;
        for (const PPGlyphRun& run : line.layout.runs) {
          if (run.begin == at) left = line.x + line.layout.xOf(run).front();
          if (run.end == end) {
            // Widths are in thousandths of the point size: a last glyph of width 500 at 12.5
            // points ends 6.25 points after its start.
            right = line.x + line.layout.xOf(run).back() +
                    PPPdfWidthsOf(*run.face).of(line.layout.glyphsOf(run).back()) *
                        run.points / 1000;
          }
        }
        at = end;
        ASSERT_LT(next, found[p].size()) << "page " << p + 1 << " ends before " << text;
        const auto& [shown, box] = found[p][next++];
        EXPECT_EQ(shown, text);
        EXPECT_NEAR(box.xMin, left, 0.01) << text;
        EXPECT_NEAR(box.xMax, right, 0.01) << text;
        // Both y values grow downwards, so the box's top is the smaller number and the baseline
        // must lie between the two.
        EXPECT_LT(box.yMin, line.baseline) << text;
        EXPECT_GT(box.yMax, line.baseline) << text;
        ++checked;
      }
    }
  }
  // The two pages hold 13 and 11 words, so 24 are expected; the bound catches loops that compared
  // nothing.
  EXPECT_GT(checked, 20);
}

TEST_F(PdfDocumentTest, EveryFaceIsEmbeddedAsASubsetWithAUnicodeMap) {
  std::set<std::string> faces;
  for (const auto& page : *lines_) {
    for (const TestLine& line : page) {
      // The set is keyed by font file, so a face used by many runs counts once.
      for (const PPGlyphRun& run : line.layout.runs) faces.insert(run.face->where().file);
    }
  }
  // The premise: the serif, the sans (main face of one page and fallback of
  // another) and a fallback for the CJK line.
  ASSERT_GE(faces.size(), 3u);

  const std::string table = RunCommand("pdffonts " + *file_);
  std::istringstream in(table);
  std::string row;
  // The table starts with a row of column names and a row of dashes, both skipped.
  std::getline(in, row);
  std::getline(in, row);
  // A face of few glyphs is written in short codes, through an encoding of
  // its own; a larger one in 2-byte glyph ids.
  std::size_t shortCodes = 0, custom = 0;
  for (const std::string& file : faces) shortCodes += PPPdfWidthsOf(PPFaceOf({file, 0})).shortCodes;
  std::set<std::string> names;
  while (std::getline(in, row)) {
    std::istringstream cells(row);
    std::vector<std::string> cell;
    for (std::string c; cells >> c;) cell.push_back(c);
    ASSERT_GE(cell.size(), 9u) << row;
    // The font type takes two cells, as does the object ID, which makes 9 in a row. Counting from
    // the end puts the encoding at n - 6, then embedded, subset and Unicode map at n - 5 to n - 3.
    const std::size_t n = cell.size();
    // A subset's name carries a tag of six capitals and a plus sign, as in "ABCDEF+Name".
    EXPECT_TRUE(std::regex_match(cell[0], std::regex("[A-Z]{6}\\+[A-Za-z0-9_-]+"))) << row;
    EXPECT_EQ(cell[1] + " " + cell[2], "CID TrueType") << row;
    EXPECT_TRUE(cell[n - 6] == "Identity-H" || cell[n - 6] == "Custom") << row;
    custom += cell[n - 6] == "Custom";
    EXPECT_EQ(cell[n - 5], "yes") << "embedded: " << row;
    EXPECT_EQ(cell[n - 4], "yes") << "subset: " << row;
    EXPECT_EQ(cell[n - 3], "yes") << "Unicode map: " << row;
    names.insert(cell[0]);
  }
  // A face embedded twice under different tags would give more names than files, and a face left
  // out would give fewer.
  EXPECT_EQ(names.size(), faces.size()) << table;
  EXPECT_EQ(custom, shortCodes) << table;
  // Without one such face the comparison of custom encodings would hold as 0 == 0.
  EXPECT_GT(shortCodes, 0u);
}

}  // namespace
