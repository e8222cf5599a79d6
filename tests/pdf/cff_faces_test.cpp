// Faces with CFF outlines, keyed by glyph name or by CID, and faces inside a
// collection, embedded as CIDFontType0C programs: their text reads back and
// their glyphs are found where the program keeps them.

#include <gtest/gtest.h>
#include <hb-subset.h>
#include <hb.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/cff_charset.h"
#include "pdf/face_widths.h"
#include "pdf_fixture.h"
#include "text/hb_handles.h"

namespace {

// fonts-urw-base35: glyphs keyed by name.
const char* const kNimbus = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
// fonts-noto-cjk: a collection of faces sharing one CID-keyed program;
// face 0 is the Japanese one, face 2 the Simplified Chinese one.
const char* const kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

const char* const kLatin = "The quick brown fox jumps over the lazy dog, 0123456789.";
const char* const kChinese = "我能吞下玻璃而不伤身体。 简体中文 ABC";
const char* const kJapanese = "日本語のテキストです。 ひらがな カタカナ";

const PPFace& faceOf(const std::string& file, unsigned index) {
  const PPFace& face = PPFaceOf({file, index});
  EXPECT_TRUE(face.loaded()) << file << " face " << index
                             << " (fonts-urw-base35 and fonts-noto-cjk are installed)";
  return face;
}

// A file holding a Letter page of the text in the face, twice, at two sizes.
std::string printed(const PPFace& face, const std::string& text) {
  PPPageContent content(612, 792);
  content.text(ShapeTestLine(face, text, 14), text, 72, 100, PPPdfColour{});
  content.text(ShapeTestLine(face, text, 10), text, 72, 130, PPPdfColour{});
  PPPdfPage page = content.finish();
  EXPECT_TRUE(page.status.ok()) << page.status.error;
  std::vector<PPPdfPage> pages;
  pages.push_back(std::move(page));
  return SaveTestFile(WriteTestDocument(std::move(pages)));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words of the text, one blank between each.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The cells of pdffonts' rows after its two heading lines.
std::vector<std::vector<std::string>> fontRows(const std::string& pdf) {
  std::istringstream in(RunCommand("pdffonts '" + pdf + "'"));
  std::vector<std::vector<std::string>> rows;
  std::string row;
  std::getline(in, row);
  std::getline(in, row);
  while (std::getline(in, row)) {
    std::istringstream cells(row);
    rows.emplace_back();
    for (std::string c; cells >> c;) rows.back().push_back(c);
  }
  return rows;
}

// A face of the glyphs of the text cut from the face, with glyph ids of its
// own, saved as a font file.
std::string cutFace(const PPFace& face, const std::string& text) {
  using Input = PPHbHandle<hb_subset_input_t, hb_subset_input_destroy>;
  const Input input(hb_subset_input_create_or_fail());
  const PPHbBuffer buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  unsigned count = 0;
  const hb_glyph_info_t* chars = hb_buffer_get_glyph_infos(buffer.get(), &count);
  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (unsigned i = 0; i < count; ++i) hb_set_add(unicodes, chars[i].codepoint);
  const PPHbFace cut(hb_subset_or_fail(face.hbFace(), input.get()));
  EXPECT_TRUE(cut) << face.where().file;
  if (!cut) return {};
  const PPHbBlob blob(hb_face_reference_blob(cut.get()));
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  return SaveTestFile(std::string(data, size), ".otf");
}

// The page drawn as a grey map by a reader of the file.
std::string drawn(const std::string& pdf) {
  const std::string base = pdf + "-drawn";
  int status = -1;
  RunCommand("pdftoppm -r 72 -gray -singlefile '" + pdf + "' '" + base + "'", &status);
  EXPECT_EQ(status, 0) << pdf;
  std::string map = readFile(base + ".pgm");
  std::filesystem::remove(base + ".pgm");
  return map;
}

std::size_t darkBytes(const std::string& map) {
  std::size_t dark = 0;
  for (char c : map) dark += static_cast<unsigned char>(c) < 128;
  return dark;
}

uint32_t glyphOf(const PPFace& face, char32_t c) {
  const PPHbFont font(hb_font_create(face.hbFace()));
  hb_codepoint_t glyph = 0;
  hb_font_get_nominal_glyph(font.get(), c, &glyph);
  return glyph;
}

std::string cffTable(const PPFace& face) {
  const PPHbBlob blob(hb_face_reference_table(face.hbFace(), HB_TAG('C', 'F', 'F', ' ')));
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  return std::string(data != nullptr ? data : "", size);
}

TEST(CffFaces, EachFaceIsEmbeddedAsACidType0CProgramAndItsTextReadsBack) {
  const struct {
    const char* name;
    const char* file;
    unsigned index;
    std::string text;
    const char* postScriptName;
  } cases[] = {
      {"glyphs keyed by name", kNimbus, 0, kLatin, "NimbusSans-Regular"},
      {"a Chinese face of a collection, keyed by CID", kNotoCjk, 2, kChinese,
       "NotoSansCJKsc-Regular"},
      {"the collection's first face", kNotoCjk, 0, kJapanese, "NotoSansCJKjp-Regular"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PPFace& face = faceOf(c.file, c.index);
    ASSERT_EQ(PPPdfWidthsOf(face).outlines, PPPdfOutlines::Cff);
    const std::string pdf = printed(face, c.text);

    const auto rows = fontRows(pdf);
    ASSERT_EQ(rows.size(), 1u) << RunCommand("pdffonts '" + pdf + "'");
    const std::vector<std::string>& cell = rows[0];
    ASSERT_GE(cell.size(), 10u);
    const std::size_t n = cell.size();
    // The subset's name, and its encoding after it, as for a CID-keyed font:
    // short codes in a face of few glyphs.
    const bool shortCodes = PPPdfWidthsOf(face).shortCodes;
    EXPECT_TRUE(std::regex_match(
        cell[0], std::regex(std::string("[A-Z]{6}\\+") + c.postScriptName +
                            (shortCodes ? "-[A-Z]{6}-GlyphIds-H" : "-Identity-H"))))
        << cell[0];
    EXPECT_EQ(cell[1] + " " + cell[2] + " " + cell[3], "CID Type 0C");
    EXPECT_EQ(cell[n - 6], shortCodes ? "Custom" : "Identity-H");
    EXPECT_EQ(cell[n - 5] + " " + cell[n - 4] + " " + cell[n - 3], "yes yes yes")
        << "embedded, subset, Unicode map";

    EXPECT_EQ(words(RunCommand("pdftotext -q '" + pdf + "' -")), words(c.text + " " + c.text));
    int status = -1;
    const std::string check = RunCommand("qpdf --check '" + pdf + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::string bytes = readFile(pdf);
    EXPECT_EQ(bytes.find("/Image"), std::string::npos);
    EXPECT_NE(bytes.find("/FontFile3"), std::string::npos);
    EXPECT_NE(darkBytes(drawn(pdf)), 0u);
  }
}

TEST(CffFaces, GlyphsAreFoundWhereTheProgramKeysThem) {
  // The same text in a face and in a face cut from it, whose glyphs have
  // other ids (and, keyed by CID, CIDs that are not their ids), draws the
  // same page.
  const struct {
    const char* name;
    const char* file;
    unsigned index;
    std::string text;
    const char* encoding;
  } cases[] = {
      {"keyed by name", kNimbus, 0, kLatin, "Custom"},  // in short codes
      {"keyed by CID", kNotoCjk, 2, kChinese, "Custom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PPFace& whole = faceOf(c.file, c.index);
    const PPFace& cut = faceOf(cutFace(whole, c.text), 0);
    ASSERT_NE(glyphOf(cut, 'A'), glyphOf(whole, 'A'));
    ASSERT_EQ(PPPdfWidthsOf(cut).charset.cidKeyed, PPPdfWidthsOf(whole).charset.cidKeyed);
    EXPECT_EQ(PPPdfWidthsOf(cut).charset.cids.empty(), !PPPdfWidthsOf(cut).charset.cidKeyed);

    const std::string wholePdf = printed(whole, c.text), cutPdf = printed(cut, c.text);
    const auto rows = fontRows(cutPdf);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_GE(rows[0].size(), 10u);
    const std::string encoding = rows[0][rows[0].size() - 6];
    EXPECT_NE(encoding.find(c.encoding), std::string::npos) << encoding;
    EXPECT_EQ(words(RunCommand("pdftotext -q '" + cutPdf + "' -")), words(c.text + " " + c.text));
    int status = -1;
    const std::string check = RunCommand("qpdf --check '" + cutPdf + "'", &status);
    EXPECT_EQ(status, 0) << check;

    const std::string expected = drawn(wholePdf), seen = drawn(cutPdf);
    EXPECT_GT(darkBytes(expected), 200u);
    EXPECT_TRUE(seen == expected) << "the cut face's page differs in "
                                  << std::abs(static_cast<long>(darkBytes(seen)) -
                                              static_cast<long>(darkBytes(expected)))
                                  << " dark points";
  }
}

TEST(CffFaces, TheCharsetGivesEachGlyphItsCid) {
  const PPFace& nimbus = faceOf(kNimbus, 0);
  const PPFace& chinese = faceOf(kNotoCjk, 2);
  const PPFace& cut = faceOf(cutFace(chinese, kChinese), 0);

  PPCffCharset charset;
  ASSERT_TRUE(PPReadCffCharset(cffTable(nimbus), charset).ok());
  EXPECT_FALSE(charset.cidKeyed);
  EXPECT_EQ(charset.glyphs, hb_face_get_glyph_count(nimbus.hbFace()));
  EXPECT_TRUE(charset.cids.empty());

  // The collection's program gives each glyph its id as CID.
  ASSERT_TRUE(PPReadCffCharset(cffTable(chinese), charset).ok());
  EXPECT_TRUE(charset.cidKeyed);
  ASSERT_EQ(charset.cids.size(), hb_face_get_glyph_count(chinese.hbFace()));
  EXPECT_EQ(charset.glyphs, charset.cids.size());
  for (uint32_t g : {0u, 1u, 100u, 20000u, 65534u}) EXPECT_EQ(charset.cids.at(g), g);

  // A face cut from it keeps each glyph's CID, its id in the whole face.
  ASSERT_TRUE(PPReadCffCharset(cffTable(cut), charset).ok());
  EXPECT_TRUE(charset.cidKeyed);
  EXPECT_EQ(charset.cids.size(), hb_face_get_glyph_count(cut.hbFace()));
  for (char32_t c : {U'我', U'璃', U'体', U'。', U'A', U'C'}) {
    const uint32_t glyph = glyphOf(cut, c);
    ASSERT_LT(glyph, charset.cids.size());
    EXPECT_NE(glyph, glyphOf(chinese, c));
    EXPECT_EQ(charset.cids[glyph], glyphOf(chinese, c)) << static_cast<uint32_t>(c);
  }

  // Bytes that are not a whole CFF program are refused.
  const std::string table = cffTable(cut);
  std::string secondVersion = table;
  secondVersion[0] = 2;
  for (const std::string& broken :
       {std::string(), table.substr(0, 3), table.substr(0, 40), table.substr(0, table.size() / 2),
        secondVersion}) {
    EXPECT_FALSE(PPReadCffCharset(broken, charset).ok()) << broken.size() << " bytes";
  }
}

}  // namespace
