/*
 * Compares, character for character, what the PDF syntax helpers append to a string: numbers,
 * names, strings and glyph codes, and the map from those codes back to Unicode. The helpers add to
 * the string they are given, so each check starts with an empty one. The map and the glyph codes
 * must follow one scheme, or text copied from a PDF would come out wrong: in short codes, glyphs
 * below 0x80 take one byte and those up to 0x3FFF take two, with 0x8000 added.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pdf/pdf_syntax.h"
#include "pdf/to_unicode.h"

namespace {

TEST(PdfSyntax, NumbersAreShortFixedPointAndNeverExponents) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Trailing zeros and a bare point are dropped (7.999 at two decimals is 8), a value that rounds
  // to zero loses its minus sign, and 2.5e12 is held to 1000000000.
  const Case cases[] = {
      {12, 3, "12"},         {0.5, 3, "0.5"},        {-3.1, 3, "-3.1"},
      {1.23456, 3, "1.235"}, {-0.0004, 3, "0"},      {0.0001, 4, "0.0001"},
      {1e-7, 3, "0"},        {2.5e12, 3, "1000000000"}, {-100.05, 1, "-100.1"},
      {7.999, 2, "8"},
  };
  for (const Case& c : cases) {
    std::string out;
    PPAppendNumber(out, c.value, c.decimals);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(PdfSyntax, NamesAndStringsAreEscaped) {
  std::string name;
  PPAppendName(name, "Liberation Serif(1)#");
  EXPECT_EQ(name, "/Liberation#20Serif#281#29#23");
  std::string literal;
  // The length 7 counts a, both brackets, b, the backslash, CR and LF. CR must come out escaped
  // because a PDF reader takes a raw one in a literal string as a line feed; LF can stay as it is.
  PPAppendLiteralString(literal, std::string("a(b)\\\r\n", 7));
  EXPECT_EQ(literal, "(a\\(b\\)\\\\\\r\n)");
  std::string text;
  // The input is UTF-8 and the output UTF-16 in hex after a byte order mark. U+1F600 lies beyond
  // 16 bits and becomes the surrogate pair D83D DE00.
  PPAppendTextString(text, "Job \xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(text, "<FEFF004A006F0062002000E9D83DDE00>");
}

TEST(PdfSyntax, TheUnicodeMapHoldsEveryGlyphWithCharactersInBlocksOfAHundred) {
  std::map<uint32_t, std::string> glyphs;
  for (uint32_t g = 1; g <= 150; ++g) glyphs[g] = "a";
  glyphs[300] = "ffi";
  glyphs[301] = "";
  // Glyphs 1 to 150 and 300 make 151 entries, split into 100 and 51 because a CMap block may hold
  // at most 100. Glyph 301 has no characters and gets no entry.
  const std::string cmap = PPToUnicodeCMap(glyphs, false);
  EXPECT_NE(cmap.find("1 begincodespacerange\n<0000> <FFFF>\n"), std::string::npos);
  EXPECT_NE(cmap.find("100 beginbfchar\n"), std::string::npos);
  EXPECT_NE(cmap.find("51 beginbfchar\n"), std::string::npos);
  EXPECT_NE(cmap.find("<0096> <0061>\n"), std::string::npos);
  EXPECT_NE(cmap.find("<012C> <006600660069>\n"), std::string::npos);
  EXPECT_EQ(cmap.find("<012D>"), std::string::npos);

  // In short codes: one byte below 0x80, two from there, none past them.
  glyphs[0x4000] = "x";
  const std::string shortCodes = PPToUnicodeCMap(glyphs, true);
  EXPECT_NE(shortCodes.find("2 begincodespacerange\n<00> <7F>\n<8000> <BFFF>\n"),
            std::string::npos);
  // Glyphs 127 and 128 are neighbours on either side of the change from one byte to two.
  EXPECT_NE(shortCodes.find("\n<7F> <0061>\n<8080> <0061>\n"), std::string::npos) << shortCodes;
  EXPECT_NE(shortCodes.find("<812C> <006600660069>\n"), std::string::npos);
  EXPECT_EQ(shortCodes.find("<812D>"), std::string::npos);
  EXPECT_EQ(shortCodes.find("<0078>"), std::string::npos);
}

TEST(PdfSyntax, GlyphCodesAreShortWhereTheFaceHasFewGlyphs) {
  const struct {
    uint32_t glyph;
    bool shortCodes;
    const char* code;
  } cases[] = {
      {0x41, false, "<0041>"},   {0x1234, false, "<1234>"}, {0x41, true, "<41>"},
      {0x7F, true, "<7F>"},      {0x80, true, "<8080>"},    {0x3FFF, true, "<BFFF>"},
      {0x4000, true, "<00>"},  // no glyph of such a face: the missing glyph
  };
  for (const auto& c : cases) {
    std::string code;
    PPAppendGlyphCode(code, c.glyph, c.shortCodes);
    EXPECT_EQ(code, c.code) << c.glyph;
  }
}

}  // namespace
