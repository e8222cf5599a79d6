// Clusters whose glyphs do not read back one to one as their characters
// carry them as /ActualText, so that a reader gets the document's
// characters in logical order; plain lines are written as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_fixture.h"

namespace {

// fonts-noto-core: a face the tests' font configuration does not list.
const char* const kDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

// The page's text as the reader gives it, each line without the direction
// marks it puts around a right-to-left line and without trailing blanks.
std::vector<std::string> readBack(const std::string& pdf) {
  const std::string text = RunCommand("pdftotext -enc UTF-8 '" + pdf + "' -");
  std::vector<std::string> lines;
  std::string line;
  auto keep = [&] {
    for (const char* mark : {"\u202B", "\u202C", "\u202A"})
      for (std::size_t at; (at = line.find(mark)) != std::string::npos;) line.erase(at, 3);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  for (const char c : text) {
    if (c == '\n' || c == '\f')
      keep();
    else
      line += c;
  }
  keep();
  return lines;
}

std::string printedFile(const std::vector<TestLine>& lines) {
  std::vector<PPPdfPage> pages;
  pages.push_back(BuildTestPage(lines));
  return SaveTestFile(WriteTestDocument(std::move(pages)));
}

// Lines in NFC whose clusters are reordered, ligated right to left, or carry
// marks; each is given back as it was written.
TEST(ActualText, ClustersReadBackInLogicalOrder) {
  const PPFace& devanagari = PPFaceOf({kDevanagari, 0});
  ASSERT_TRUE(devanagari.loaded()) << kDevanagari << " (fonts-noto-core is installed)";
  const std::vector<std::string> hindi = {"हिन्दी भाषा", "किताब और पत्रिका", "स्त्री कि"};
  std::vector<TestLine> lines;
  double baseline = 72;
  for (const std::string& text : hindi) {
    lines.push_back(TestLine{text, ShapeTestLine(devanagari, text, 14), 72, baseline});
    baseline += 24;
  }
  // DejaVu Sans has Hebrew and Arabic; laid out as the program lays out.
  PPTextFont font("DejaVu Sans", 0, 14);
  const std::vector<std::string> more = {
      "سلام عليكم",               // lam-alef, right to left
      "لا إله",                   // lam-alef at a word's start
      "שָׁלוֹם עוֹלָם",               // niqqud
      "בְּרֵאשִׁית בָּרָא",           // dagesh and niqqud
      "Vi\u1EC7t o\u0302\u0323 x\u0323\u0302 end",  // a mark with no composed form
  };
  for (TestLine& line : LayOutTestLines(font, more, baseline, 24)) lines.push_back(std::move(line));
  std::vector<std::string> expected = hindi;
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(readBack(printedFile(lines)), expected);
}

// A line whose glyphs read back one to one has no marked content, and its
// glyphs are those of the line; a marked cluster is closed in the line.
TEST(ActualText, OnlyClustersThatNeedItAreMarked) {
  PPTextFont font("DejaVu Sans", 0, 12);
  struct Case {
    std::string text;
    int spans;
  };
  const Case cases[] = {
      {"office affine, caf\u00E9 na\u00EFve", 0},
      {"\u05E9\u05DC\u05D5\u05DD", 0},  // Hebrew without marks: one glyph each
      {"\u05E9\u05B8\u05DC", 1},
      {"\u0633\u0644\u0627\u0645", 1},  // one lam-alef
      {"x\u0323\u0302 q\u0323\u0302", 2},  // no composed forms
  };
  for (const Case& c : cases) {
    PPPageContent content(612, 792);
    content.text(PPLayOutLine(font, c.text), c.text, 72, 100, PPPdfColour{});
    const std::string& out = content.content();
    int begins = 0, ends = 0, hidden = 0, shown = 0;
    for (std::size_t at = 0; (at = out.find("BDC\n", at)) != std::string::npos; ++at) ++begins;
    for (std::size_t at = 0; (at = out.find("EMC\n", at)) != std::string::npos; ++at) ++ends;
    for (std::size_t at = 0; (at = out.find("3 Tr\n", at)) != std::string::npos; ++at) ++hidden;
    for (std::size_t at = 0; (at = out.find("0 Tr\n", at)) != std::string::npos; ++at) ++shown;
    EXPECT_EQ(begins, c.spans) << c.text << "\n" << out;
    EXPECT_EQ(ends, c.spans) << c.text;
    EXPECT_EQ(hidden, shown) << "every unpainted glyph is followed by painting again: " << c.text;
    EXPECT_EQ(out.find("ActualText") == std::string::npos, c.spans == 0) << c.text;
  }
}

}  // namespace
