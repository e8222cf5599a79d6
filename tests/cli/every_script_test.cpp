// Text of each writing system printed through the program: every character
// on the page inside the text rectangle, lines in the Unicode visual order,
// faces embedded, the text read back from the PDF, and the preview at 100 %
// showing the printed lines. The program sees faces named by their files.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/ink.h"
#include "support/pdf_tools.h"
#include "support/pdf_words.h"

namespace {

namespace fs = std::filesystem;

// The face files the program may take, from the packages the install
// script installs.
const char* const kFaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVu*.ttf",
    "/usr/share/fonts/truetype/liberation/Liberation*.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

// The default record's text rectangle on letter paper, points from the top
// left: the margins' inch, and the header's and the footer's inch inside them.
constexpr double kLeft = 72, kRight = 612 - 72, kTop = 144, kBottom = 792 - 144;
// The PDF's numbers carry a few decimals; a glyph's box reaches a little above
// its line's top and below its bottom.
constexpr double kPdfRounding = 0.01, kAscentAbove = 3, kDescentBelow = 6;

struct Case {
  const char* name;
  const char* file;      // a file of tests/cli/scripts; empty: made by the test
  const char* expected;  // the document as read, when not the file's UTF-8
  bool rightToLeft;      // the paragraphs' direction
  int colourGlyphs;      // pictured emoji clusters
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string fixture(const std::string& name) {
  return cli_test::slurp(fs::path(FOLIOSCOPE_SCRIPT_FIXTURES) / name);
}

// 3000 letters without a blank.
std::string longWord() {
  std::string word;
  for (int i = 0; i < 3000; ++i) word += static_cast<char>('a' + i % 26);
  return word + "\n";
}

const char kUtf16Text[] = "Grüße aus Köln, naïve café, 你好世界, Ελληνικά, Русский.\nZweite Zeile.\n";

// `utf8` as UTF-16 LE after its byte-order mark.
std::string utf16LittleEndian(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  std::string out = "\xFF\xFE";
  for (int32_t i = 0; i < s.length(); ++i) {
    out += static_cast<char>(s.charAt(i) & 0xFF);
    out += static_cast<char>(s.charAt(i) >> 8);
  }
  return out;
}

// The file's bytes and the document the program reads from them.
struct Source {
  std::string bytes, text;
};

Source sourceOf(const Case& c) {
  if (std::string(c.name) == "LongWord") return {longWord(), longWord()};
  if (std::string(c.name) == "Utf16WithByteOrderMark")
    return {utf16LittleEndian(kUtf16Text), kUtf16Text};
  const std::string bytes = fixture(c.file);
  return {bytes, c.expected ? c.expected : bytes};
}

std::string nfc(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return utf8;
  std::string out;
  n->normalize(icu::UnicodeString::fromUTF8(utf8), status).toUTF8String(out);
  return out;
}

// The text without white space and the bidirectional controls a reader
// puts around runs (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069).
std::string bare(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  icu::UnicodeString out;
  for (int32_t i = 0; i < s.length();) {
    const UChar32 ch = s.char32At(i);
    i += U16_LENGTH(ch);
    const bool control = ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
                         (ch >= 0x2066 && ch <= 0x2069);
    if (!control && !u_isUWhiteSpace(ch)) out.append(ch);
  }
  std::string bytes;
  out.toUTF8String(bytes);
  return nfc(bytes);
}

// The characters of `utf8`, sorted.
std::vector<UChar32> codePoints(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  std::vector<UChar32> out;
  for (int32_t i = 0; i < s.length(); i += U16_LENGTH(s.char32At(i))) out.push_back(s.char32At(i));
  std::sort(out.begin(), out.end());
  return out;
}

// The characters of `utf8` but white space and controls, sorted.
std::string sortedCharacters(const std::string& utf8) {
  const std::vector<UChar32> sorted = codePoints(bare(utf8));
  std::string out;
  icu::UnicodeString::fromUTF32(sorted.data(), static_cast<int32_t>(sorted.size()))
      .toUTF8String(out);
  return out;
}

// The characters of `line` in the Unicode visual order, left to right, its
// paragraph direction that of its first strong character.
std::string visualOrder(const std::string& line, bool rightToLeft) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(nfc(line));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  ubidi_setPara(bidi.get(), s.getBuffer(), s.length(), rightToLeft ? UBIDI_RTL : UBIDI_LTR,
                nullptr, &status);
  std::vector<UChar> visual(static_cast<std::size_t>(s.length()) * 2 + 1);
  const int32_t n = ubidi_writeReordered(bidi.get(), visual.data(),
                                         static_cast<int32_t>(visual.size()), 0, &status);
  if (U_FAILURE(status)) return "(reordering failed)";
  std::string out;
  icu::UnicodeString(visual.data(), n).toUTF8String(out);
  return bare(out);
}

std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!bare(line).empty()) out.push_back(line);
  return out;
}

// fontconfig's configuration of the suite with only the face files above.
std::string facesConfiguration() {
  std::string conf = cli_test::slurp(FOLIOSCOPE_TEST_FONTS);
  std::string accept = "<acceptfont>\n";
  for (const char* file : kFaceFiles) accept += "      <glob>" + std::string(file) + "</glob>\n";
  accept += "    </acceptfont>";
  conf = std::regex_replace(conf, std::regex("<acceptfont>[\\s\\S]*</acceptfont>"), accept);
  const std::string lastDir = "<dir>/usr/share/fonts/truetype/noto</dir>";
  const auto at = conf.find(lastDir);
  if (at != std::string::npos)
    conf.insert(at + lastDir.size(), "\n  <dir>/usr/share/fonts/opentype/noto</dir>");
  return conf;
}

// The words of the text rectangle grouped into lines, top to bottom: a word
// whose middle lies within a line's height is on that line (faces of
// different heights set words of one line at different tops).
std::vector<PdfLine> linesOf(std::vector<PdfWord> words) {
  std::sort(words.begin(), words.end(),
            [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
  std::vector<PdfLine> lines;
  for (const PdfWord& w : words) {
    const double middle = (w.yMin + w.yMax) / 2;
    if (middle < kTop || middle > kBottom) continue;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const PdfLine& l) {
      return middle >= l.yMin && middle <= l.yMax;
    });
    if (line == lines.end()) line = lines.insert(lines.end(), {w.xMin, w.yMin, w.xMax, w.yMax, {}});
    line->xMin = std::min(line->xMin, w.xMin);
    line->xMax = std::max(line->xMax, w.xMax);
    line->words.push_back(w);
  }
  return lines;
}

// What one case's print and preview came to.
struct Printed {
  std::string failure;  // why the print or the render failed; empty when both ran
  Source source;
  std::string pdf, pageLines;  // the PDF file, `lines`' output
  int pages = 0;
  std::string bodyText;        // pdftotext's text of the text rectangles
  std::vector<PdfWord> words;  // every word of every page
  std::vector<std::vector<PdfLine>> bodyLines;  // each page's lines in the text rectangle
  std::vector<std::string> fontsNotEmbedded;    // pdffonts' rows without "emb yes"
  int pictures = 0;                             // pdfimages' images, masks aside
  QImage preview, print;                        // page 1 at 100 %, and printed at 96 dpi
};

// The rows of pdffonts' list whose "emb" column, the fifth field from the
// end, is not "yes" (a long name moves the columns).
std::vector<std::string> fontsNotEmbedded(const std::string& pdf) {
  std::istringstream list(runCommand("pdffonts '" + pdf + "' 2>&1"));
  std::string header, rule, row;
  std::getline(list, header);
  std::getline(list, rule);
  if (header.find(" emb ") == std::string::npos) return {"no font list: " + header};
  std::vector<std::string> out;
  while (std::getline(list, row)) {
    std::istringstream in(row);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    if (fields.size() < 6 || fields[fields.size() - 5] != "yes") out.push_back(row);
  }
  return out;
}

int pictureCount(const std::string& pdf) {
  std::istringstream list(runCommand("pdfimages -list '" + pdf + "' 2>/dev/null"));
  int n = 0;
  std::string row;
  for (int skip = 2; skip > 0 && std::getline(list, row); --skip) {
  }
  while (std::getline(list, row)) {
    std::istringstream fields(row);
    std::string page, num, type;
    fields >> page >> num >> type;
    if (type == "image") ++n;
  }
  return n;
}

cli_test::Shell facesShell(const fs::path& conf) {
  cli_test::Shell shell;
  shell.env = "FONTCONFIG_FILE='" + conf.string() + "' PAPERSIZE=letter";
  return shell;
}

// The folder of this process's case files, removed when it ends.
cli_test::TempFiles& caseFiles() {
  static cli_test::TempFiles files;
  return files;
}

fs::path facesConf() {
  static const fs::path conf = [] {
    const fs::path p = caseFiles().add("faces.conf");
    std::ofstream(p) << facesConfiguration();
    return p;
  }();
  return conf;
}

Printed printCase(const Case& c) {
  Printed out;
  for (const char* file : kFaceFiles)
    if (std::string(file).find('*') == std::string::npos && !fs::exists(file))
      out.failure += std::string("missing face file ") + file + "; ";
  if (!out.failure.empty()) return out;
  out.source = sourceOf(c);
  const fs::path doc = caseFiles().add(std::string("script-") + c.name + ".txt");
  const fs::path pdf = caseFiles().add(std::string("script-") + c.name + ".pdf");
  const fs::path png = caseFiles().add(std::string("script-") + c.name + ".png");
  const fs::path stem = caseFiles().add(std::string("script-") + c.name + "-printed");
  { std::ofstream(doc, std::ios::binary) << out.source.bytes; }
  const cli_test::Shell shell = facesShell(facesConf());
  const std::string file = " '" + doc.string() + "'";
  const cli_test::Result printed =
      cli_test::runIn(shell, "print" + file + " -o '" + pdf.string() + "'");
  if (printed.status != 0) {
    out.failure = "print: " + printed.err;
    return out;
  }
  out.pdf = pdf.string();
  const cli_test::Result lines = cli_test::runIn(shell, "lines" + file);
  const cli_test::Result shown = cli_test::runIn(
      shell, "render" + file + " --page 1 --set PPZoom=7 -o '" + png.string() + "'");
  if (lines.status != 0 || shown.status != 0) {
    out.failure = "lines: " + lines.err + " render: " + shown.err;
    return out;
  }
  out.pageLines = lines.out;
  out.pages = std::atoi(pdfInfo(out.pdf, "Pages").c_str());
  for (int page = 1; page <= out.pages; ++page) {
    const std::string p = std::to_string(page);
    // In the layout's lines, as a reader joins no hyphenated line ends there.
    out.bodyText += runCommand("pdftotext -layout -f " + p + " -l " + p +
                               " -x 72 -y 144 -W 468 -H 504 '" + out.pdf + "' - 2>/dev/null");
    const std::vector<PdfWord> words = pdfWords(out.pdf, page);
    out.words.insert(out.words.end(), words.begin(), words.end());
    out.bodyLines.push_back(linesOf(words));
  }
  out.fontsNotEmbedded = fontsNotEmbedded(out.pdf);
  out.pictures = pictureCount(out.pdf);
  runCommand("pdftoppm -singlefile -png -r 96 -f 1 -l 1 '" + out.pdf + "' '" + stem.string() +
             "'");
  out.preview = grayImage(QString::fromStdString(png.string()));
  out.print = grayImage(QString::fromStdString(stem.string() + ".png"));
  return out;
}

// Each case printed once, for the tests that read it.
const Printed& printedCase(const Case& c) {
  static std::map<std::string, Printed> made;
  auto found = made.find(c.name);
  if (found == made.end()) found = made.emplace(c.name, printCase(c)).first;
  return found->second;
}

// The pictures of a page of plain Latin text with the same record: the
// header's and the footer's.
int recordPicturesPerPage() {
  static const int n = [] {
    const fs::path doc = caseFiles().add("script-latin.txt");
    const fs::path pdf = caseFiles().add("script-latin.pdf");
    std::ofstream(doc) << "Plain text.\n";
    const cli_test::Result r = cli_test::runIn(
        facesShell(facesConf()), "print '" + doc.string() + "' -o '" + pdf.string() + "'");
    return r.status == 0 ? pictureCount(pdf.string()) : -1;
  }();
  return n;
}

// The rows of `gray` holding dark ink between the columns, as bands of
// consecutive rows.
struct Band {
  int top, bottom;
};

std::vector<Band> inkBands(const QImage& gray, int left, int right, int top, int bottom) {
  std::vector<Band> bands;
  for (int y = std::max(0, top); y <= std::min(bottom, gray.height() - 1); ++y) {
    const uchar* row = gray.constScanLine(y);
    bool ink = false;
    for (int x = std::max(0, left); x <= std::min(right, gray.width() - 1) && !ink; ++x)
      ink = row[x] < 128;
    if (!ink) continue;
    if (!bands.empty() && bands.back().bottom == y - 1) bands.back().bottom = y;
    else bands.push_back({y, y});
  }
  return bands;
}

std::string bandList(const std::vector<Band>& bands) {
  std::string out;
  for (const Band& b : bands) out += " " + std::to_string(b.top) + "-" + std::to_string(b.bottom);
  return out;
}

// The body's bands on page 1 at 96 pixels per inch, a few pixels inside the
// text rectangle, clear of the margin outlines.
std::vector<Band> bodyBands(const QImage& gray) {
  const double ppp = 96.0 / 72;
  return inkBands(gray, static_cast<int>(kLeft * ppp) + 3, static_cast<int>(kRight * ppp) - 3,
                  static_cast<int>(kTop * ppp) + 3, static_cast<int>(kBottom * ppp) - 3);
}

class EveryScript : public testing::TestWithParam<Case> {};

TEST_P(EveryScript, EveryCharacterReadsBackInsideTheTextRectangle) {
  const Printed& p = printedCase(GetParam());
  ASSERT_EQ(p.failure, "");
  // A reader puts right-to-left lines back in logical order by guesswork of
  // its own around neutrals and numbers (poppler reads "[2024]." as
  // "[.]2024"): of those lines their characters are compared here, their
  // order through the words' places.
  const std::string read = bare(p.bodyText), source = bare(p.source.text);
  if (GetParam().rightToLeft)
    EXPECT_EQ(codePoints(read), codePoints(source)) << read << "\n" << source;
  else
    EXPECT_EQ(read, source) << "the text rectangles' text, white space and reader's controls aside";
  for (const PdfWord& w : p.words) {
    // Words of the header and footer bands aside.
    if (w.yMax < kTop - kAscentAbove || w.yMin > kBottom + kDescentBelow) continue;
    EXPECT_TRUE(w.xMin >= kLeft - kPdfRounding && w.xMax <= kRight + kPdfRounding &&
                w.yMin >= kTop - kAscentAbove && w.yMax <= kBottom + kDescentBelow)
        << "outside the text rectangle: " << w.text << " at " << w.xMin << "-" << w.xMax << ", "
        << w.yMin << "-" << w.yMax;
  }
}

TEST_P(EveryScript, LinesStandInTheVisualOrderAgainstTheirParagraphsEdge) {
  const Case& c = GetParam();
  const Printed& p = printedCase(c);
  ASSERT_EQ(p.failure, "");
  std::vector<PdfLine> printed;
  for (const auto& page : p.bodyLines) printed.insert(printed.end(), page.begin(), page.end());
  const std::vector<std::string> lines = nonEmptyLines(p.pageLines);
  ASSERT_EQ(printed.size(), lines.size()) << "printed lines and page lines";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<PdfWord> words = printed[i].words;
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    std::string leftToRight;
    for (const PdfWord& w : words) leftToRight += w.text;
    EXPECT_EQ(bare(leftToRight), visualOrder(lines[i], c.rightToLeft)) << "line " << i + 1;
    if (c.rightToLeft) {
      EXPECT_NEAR(printed[i].xMax, kRight, 0.5) << "line " << i + 1 << " ends at the right edge";
      EXPECT_GT(printed[i].xMin, kLeft + 1) << "line " << i + 1;
    } else {
      EXPECT_NEAR(printed[i].xMin, kLeft, 0.5) << "line " << i + 1 << " starts at the left edge";
    }
  }
}

TEST_P(EveryScript, FacesAreEmbeddedWithPicturesOnlyForColourGlyphs) {
  const Case& c = GetParam();
  const Printed& p = printedCase(c);
  ASSERT_EQ(p.failure, "");
  for (const std::string& row : p.fontsNotEmbedded) ADD_FAILURE() << "not embedded: " << row;
  ASSERT_GT(recordPicturesPerPage(), 0);
  EXPECT_EQ(p.pictures - recordPicturesPerPage() * p.pages, c.colourGlyphs)
      << "pictures besides the header's and the footer's";
}

TEST_P(EveryScript, ThePreviewAtFullSizeShowsThePrintedLines) {
  const Printed& p = printedCase(GetParam());
  ASSERT_EQ(p.failure, "");
  // Of right-to-left lines the characters, as the reader's order is its own.
  const bool rightToLeft = GetParam().rightToLeft;
  std::vector<std::string> readBack, shown;
  for (const std::string& line : nonEmptyLines(p.bodyText))
    readBack.push_back(rightToLeft ? sortedCharacters(line) : bare(line));
  for (const std::string& line : nonEmptyLines(p.pageLines))
    shown.push_back(rightToLeft ? sortedCharacters(line) : bare(line));
  if (p.pages == 1) {
    EXPECT_EQ(readBack, shown) << "the page lines and the printed lines";
  }
  ASSERT_FALSE(p.preview.isNull());
  ASSERT_EQ(p.preview.size(), p.print.size());
  const std::vector<Band> preview = bodyBands(p.preview), print = bodyBands(p.print);
  bool same = preview.size() == print.size();
  for (std::size_t i = 0; same && i < print.size(); ++i)
    same = std::abs(preview[i].top - print[i].top) <= 2 &&
           std::abs(preview[i].bottom - print[i].bottom) <= 2;
  EXPECT_TRUE(same) << "rows of ink of page 1's body, preview:" << bandList(preview)
                    << "\nprint:" << bandList(print);
}

const Case kCases[] = {
    {"Chinese", "chinese.txt", nullptr, false, 0},
    {"Japanese", "japanese.txt", nullptr, false, 0},
    {"Thai", "thai.txt", nullptr, false, 0},
    {"LongWord", "", nullptr, false, 0},
    {"Url", "url.txt", nullptr, false, 0},
    {"Hebrew", "hebrew.txt", nullptr, true, 0},
    {"Arabic", "arabic.txt", nullptr, true, 0},
    {"Devanagari", "devanagari.txt", nullptr, false, 0},
    {"Bengali", "bengali.txt", nullptr, false, 0},
    {"Vietnamese", "vietnamese.txt", nullptr, false, 0},
    {"Emoji", "emoji.txt", nullptr, false, 5},
    {"Utf16WithByteOrderMark", "", nullptr, false, 0},
    // 0x96 is the Windows-1252 en dash.
    {"StrayByte", "stray_byte.txt", "Grüße aus Köln – naïve café, 你好.\n", false, 0},
};

INSTANTIATE_TEST_SUITE_P(
    Scripts, EveryScript, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A paragraph of ideographs is wrapped, not fitted: the preview's body
// glyphs at 100 % stand as tall as the printed ones, at the body's size.
TEST(EveryScriptPreview, AChineseParagraphKeepsTheBodyAtItsSize) {
  const Printed& p = printedCase(kCases[0]);
  ASSERT_EQ(p.failure, "");
  ASSERT_FALSE(p.preview.isNull());
  const std::vector<Band> preview = bodyBands(p.preview), print = bodyBands(p.print);
  ASSERT_GE(print.size(), 2u) << "the paragraph takes several lines";
  // 10 points at 96 per inch are 13.3 pixels; an ideograph's ink most of it.
  for (const Band& b : print) {
    EXPECT_GE(b.bottom - b.top + 1, 9) << "printed:" << bandList(print);
  }
  ASSERT_EQ(preview.size(), print.size()) << "preview:" << bandList(preview)
                                          << "\nprint:" << bandList(print);
  for (std::size_t i = 0; i < print.size(); ++i)
    EXPECT_NEAR(preview[i].bottom - preview[i].top, print[i].bottom - print[i].top, 2)
        << "line " << i + 1 << ", preview:" << bandList(preview) << "\nprint:" << bandList(print);
}

}  // namespace
