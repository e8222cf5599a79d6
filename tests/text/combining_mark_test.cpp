// Combining marks are shaped with the face of the character they attach to,
// with fontconfig limited to two faces named by their files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "text/text_font.h"

namespace {

constexpr const char* kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDevanagariFace =
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

// Before fontconfig is first asked, it reads the configuration of the two faces.
class TwoFaces : public testing::Environment {
 public:
  void SetUp() override { setenv("FONTCONFIG_FILE", PP_TWO_FACES_CONF, 1); }
};
[[maybe_unused]] testing::Environment* const kTwoFaces =
    testing::AddGlobalTestEnvironment(new TwoFaces);

// KA, virama, SSA, vowel sign I: one cluster of a consonant conjunct and a
// vowel sign drawn before it.
const std::string kKshi = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF";
const std::string kCombiningAcute = "\xCC\x81";

struct Piece {
  const char* face;
  uint32_t begin, end;
};

TEST(CombiningMarks, AMarkIsShapedWithItsBasesFace) {
  ASSERT_TRUE(std::filesystem::exists(kLatinFace)) << "fonts-dejavu-core is installed";
  ASSERT_TRUE(std::filesystem::exists(kDevanagariFace)) << "fonts-noto-core is installed";
  struct Case {
    const char* name;
    const char* family;
    const char* mainFace;
    std::string word;
    std::vector<Piece> pieces;
    bool allDrawn;  // no glyph is the missing-glyph box
  };
  const Case cases[] = {
      {"the conjunct and its vowel sign fall back together", "DejaVu Sans", kLatinFace, kKshi,
       {{kDevanagariFace, 0, 12}}, true},
      {"between Latin letters", "DejaVu Sans", kLatinFace, "a" + kKshi + "b",
       {{kLatinFace, 0, 1}, {kDevanagariFace, 1, 13}, {kLatinFace, 13, 14}}, true},
      {"a Latin letter and its acute fall back together", "Noto Sans Devanagari",
       kDevanagariFace, "e" + kCombiningAcute, {{kLatinFace, 0, 3}}, true},
      {"a mark stays with a base of the main face, though another face has it",
       "Noto Sans Devanagari", kDevanagariFace, "\xE0\xA4\x95" + kCombiningAcute,
       {{kDevanagariFace, 0, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PPTextFont font(c.family, 0, 12);
    ASSERT_EQ(font.face().where().file, c.mainFace);
    const PPShapedWord shaped = font.shape(c.word);
    ASSERT_EQ(shaped.pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const PPShapedPiece& piece = shaped.pieces[i];
      EXPECT_EQ(piece.face->where().file, c.pieces[i].face) << "piece " << i;
      EXPECT_EQ(piece.begin, c.pieces[i].begin) << "piece " << i;
      EXPECT_EQ(piece.end, c.pieces[i].end) << "piece " << i;
      if (!c.allDrawn) continue;
      ASSERT_GE(piece.count, 1u);
      for (uint32_t g = 0; g < piece.count; ++g)
        EXPECT_NE(shaped.glyphsOf(piece)[g].id, 0u) << "piece " << i << " glyph " << g;
    }
  }
}

}  // namespace
