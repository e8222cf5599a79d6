// Words shaped from the face's tables without shaping them: the same
// pieces, glyphs, clusters, positions and advances as shaping gives, in
// faces that kern, that make ligatures, that attach marks and that have CFF
// outlines; words the tables cannot show are shaped as before.
#include <gtest/gtest.h>
#include <hb.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "text/hb_handles.h"
#include "text/text_font.h"
#include "text/word_shaping.h"

namespace {

class PlainFaces : public testing::Environment {
 public:
  void SetUp() override { setenv("FONTCONFIG_FILE", PP_PLAIN_FACES_CONF, 1); }
};
[[maybe_unused]] testing::Environment* const kPlainFaces =
    testing::AddGlobalTestEnvironment(new PlainFaces);

std::string fileOf(const PPFace& face) {
  const std::string& path = face.where().file;
  return path.substr(path.find_last_of('/') + 1);
}

// The word as the font gives it, against shaping it.
void expectShapedAlike(const PPTextFont& font, const std::string& word, hb_buffer_t* buffer) {
  const PPShapedWordData want = PPShapeWord(font, word, buffer);
  const PPShapedWord got = font.shape(word);
  ASSERT_EQ(got.advance, want.advance) << word;
  ASSERT_EQ(got.pieces.size(), want.pieces.size()) << word;
  for (std::size_t p = 0; p < want.pieces.size(); ++p) {
    const PPShapedPiece &a = got.pieces[p], &b = want.pieces[p];
    ASSERT_EQ(a.face, b.face) << word;
    ASSERT_EQ(a.rightToLeft, b.rightToLeft) << word;
    ASSERT_EQ(a.begin, b.begin) << word;
    ASSERT_EQ(a.end, b.end) << word;
    ASSERT_EQ(a.count, b.count) << word;
    ASSERT_EQ(a.advance, b.advance) << word;
    for (uint32_t g = 0; g < b.count; ++g) {
      const PPShapedGlyph &x = got.glyphsOf(a)[g], &y = want.glyphs[b.first + g];
      ASSERT_EQ(x.id, y.id) << word << " glyph " << g;
      ASSERT_EQ(x.cluster, y.cluster) << word << " glyph " << g;
      ASSERT_EQ(x.x, y.x) << word << " glyph " << g;
      ASSERT_EQ(x.y, y.y) << word << " glyph " << g;
    }
  }
  ASSERT_EQ(font.advance(word), PPWordAdvance(font, word, buffer)) << word;
}

// Liberation Serif kerns Latin pairs; DejaVu Sans makes ligatures of f and
// attaches marks to letters; Liberation Mono has no lookups; Noto Sans
// kerns in lookups of other kinds; Nimbus Roman has CFF outlines.
const char* const kFaces[][2] = {
    {"Liberation Serif", "LiberationSerif-Regular.ttf"},
    {"Liberation Mono", "LiberationMono-Regular.ttf"},
    {"DejaVu Sans", "DejaVuSans.ttf"},
    {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
    {"Noto Sans", "NotoSans-Regular.ttf"},
    {"Nimbus Roman", "NimbusRoman-Regular.otf"},
};

std::vector<std::string> wordsToTry() {
  std::vector<std::string> words = {"AVAWAY", "To.", "Te.", "f(x)",  "1.5",  "x1y2z3", "\"q\"",
                                    "office", "ffi", "LTAT", "P.O.", "12,345.67", "AV1AV",
                                    "T1.",    "--->", "<==", "!=",   "~",    "a",      "Wo'Yo"};
  for (int a = 0x21; a < 0x7F; ++a)
    for (int b = 0x21; b < 0x7F; ++b) words.push_back({static_cast<char>(a), static_cast<char>(b)});
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> length(3, 24), byte(0x21, 0x7E);
  for (int k = 0; k < 3000; ++k) {
    std::string w(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : w) c = static_cast<char>(byte(random));
    words.push_back(w);
  }
  // Longer than the piece an advance is measured in, with kerned pairs
  // across the pieces' joins.
  std::string huge;
  while (huge.size() < 20000) huge += "AVTo.1Ya";
  words.push_back(huge);
  return words;
}

TEST(PlainWords, ShowTheGlyphsAndPlacesShapingGives) {
  const std::vector<std::string> words = wordsToTry();
  PPHbBuffer buffer(hb_buffer_create());
  for (const auto& [name, file] : kFaces) {
    SCOPED_TRACE(name);
    const PPTextFont font(name, 0, 11);
    ASSERT_EQ(fileOf(font.face()), file);
    for (const std::string& w : words) ASSERT_NO_FATAL_FAILURE(expectShapedAlike(font, w, buffer.get()));
  }
}

TEST(PlainWords, OnlyWordsShapingWouldChangeAreCached) {
  struct Case {
    const char* face;
    const char* word;
    bool cached;
  };
  const Case cases[] = {
      {"Liberation Serif", "AVAWAY", false},  // kerned from the pair table
      {"Liberation Serif", "x1y2,3", false},
      {"Liberation Mono", "office", false},
      {"DejaVu Sans", "AVAWAY", false},
      {"DejaVu Sans", "office", true},  // its ffi is one glyph
      {"Noto Sans", "AVAWAY", true},
      {"Nimbus Roman", "Yacht", false},
      {"Liberation Serif", "caf\xC3\xA9", true},  // beyond ASCII
  };
  for (const Case& c : cases) {
    const PPTextFont font(c.face, 0, 11);
    font.shape(c.word);
    font.learnWords({c.word});
    EXPECT_EQ(font.cachedWords(), c.cached ? 1u : 0u) << c.face << ": " << c.word;
  }
  const PPTextFont dejaVu("DejaVu Sans", 0, 11);
  EXPECT_EQ(dejaVu.shape("office").pieces[0].count, 4u) << "o, ffi, c, e";
}

}  // namespace
