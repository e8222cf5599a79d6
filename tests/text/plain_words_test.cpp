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
#include "text/line_layout.h"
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

// The line laid out word by word from the font's shaped words: blanks and
// tabs as gaps, each piece a run.
PPLineLayout wordByWord(const PPTextFont& font, std::string_view line) {
  PPLineLayout want;
  const int64_t blank = font.blankAdvance(), tab = 8 * blank;
  int64_t pen = 0;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ' || line[at] == '\t') {
      pen = line[at] == ' ' ? pen + blank : (pen / tab + 1) * tab;
      ++at;
      continue;
    }
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const PPShapedWord word = font.shape(line.substr(at, end - at));
    for (const PPShapedPiece& piece : word.pieces) {
      PPGlyphRun run;
      run.face = piece.face;
      run.points = font.points();
      run.begin = at + piece.begin;
      run.end = at + piece.end;
      std::vector<uint32_t> glyphs, clusters;
      std::vector<double> x, y;
      for (uint32_t g = 0; g < piece.count; ++g) {
        const PPShapedGlyph& glyph = word.glyphsOf(piece)[g];
        glyphs.push_back(glyph.id);
        clusters.push_back(static_cast<uint32_t>(at) + glyph.cluster);
        x.push_back(static_cast<double>(pen + glyph.x) / kPPTicksPerPoint);
        y.push_back(static_cast<double>(glyph.y) / kPPTicksPerPoint);
      }
      want.addRun(run, {glyphs.data(), glyphs.size()}, {x.data(), x.size()}, {y.data(), y.size()},
                  {clusters.data(), clusters.size()});
      pen += piece.advance;
    }
    at = end;
  }
  want.advance = static_cast<double>(pen) / kPPTicksPerPoint;
  return want;
}

void expectLaidOutAlike(const PPTextFont& font, std::string_view line, const PPLineLayout& got) {
  const PPLineLayout want = wordByWord(font, line);
  ASSERT_EQ(got.advance, want.advance);
  ASSERT_EQ(got.glyphs, want.glyphs);
  ASSERT_EQ(got.x, want.x);
  ASSERT_EQ(got.y, want.y);
  ASSERT_EQ(got.clusters, want.clusters);
  ASSERT_EQ(got.runs.size(), want.runs.size());
  for (std::size_t r = 0; r < want.runs.size(); ++r) {
    const PPGlyphRun &a = got.runs[r], &b = want.runs[r];
    EXPECT_EQ(a.face, b.face);
    EXPECT_EQ(a.points, b.points);
    EXPECT_FALSE(a.rightToLeft || a.invisible);
    EXPECT_EQ(a.begin, b.begin);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.count, b.count);
  }
}

TEST(PlainWords, LinesLaidOutInOnePassAsWordByWord) {
  std::string longLine;
  while (longLine.size() < 3000) longLine += "AVAWAY To. 12,345.67\tx1y2z3  ";
  const std::string lines[] = {
      "",         "   ",       "\t",       "AVAWAY To. Te. (x) 1.5 x1y2z3", "a\tb\t\tc   d  \t e",
      "  T1.  ",  "AV1AV\tWAVE Yacht ---> <== !=", "~", longLine, "office fifty", "a fine\tday",
      "caf\xC3\xA9 au lait",
  };
  for (const char* name : {"Liberation Serif", "Liberation Mono", "DejaVu Sans Mono", "Nimbus Roman",
                           "DejaVu Sans"}) {
    SCOPED_TRACE(name);
    const PPTextFont font(name, 0, 11);
    for (const std::string& line : lines) {
      SCOPED_TRACE(line.substr(0, 40));
      PPLineLayout got;
      PPLayOutLine(font, line, got);
      ASSERT_NO_FATAL_FAILURE(expectLaidOutAlike(font, line, got));
    }
  }
  // In one pass where every character is plain: DejaVu Sans makes a
  // ligature of "ffi", Nimbus Roman one of "fi".
  const struct {
    const char* face;
    const char* line;
    bool onePass;
  } cases[] = {
      {"Liberation Serif", "AVAWAY office\t1.5", true}, {"DejaVu Sans", "AVAWAY To.", true},
      {"DejaVu Sans", "office", false},                 {"Nimbus Roman", "Yacht", true},
      {"Nimbus Roman", "a fine day", false},            {"Liberation Serif", "caf\xC3\xA9", false},
      {"Liberation Mono", "a\x01z", false},
  };
  for (const auto& c : cases) {
    const PPTextFont font(c.face, 0, 11);
    PPLineLayout got;
    EXPECT_EQ(font.layOutPlain(c.line, got), c.onePass) << c.face << ": " << c.line;
  }
}

TEST(PlainWords, ALineIsCoveredWhenItHoldsOnlyPrintableAsciiAndTabs) {
  const PPTextFont font("Liberation Mono", 0, 10);
  const PPPlainWords words(font.face(), font.sized(font.face()));
  const auto printable = [](unsigned char u) { return (u >= 0x20 && u < 0x7F) || u == '\t'; };
  // Every byte at every place of a line of two eight-byte steps and a rest,
  // among letters, blanks and tabs.
  for (const std::string& base : {std::string(19, 'a'), std::string("\tab cd\t\tef gh\tij")}) {
    for (std::size_t at = 0; at < base.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string line = base;
        line[at] = static_cast<char>(byte);
        ASSERT_EQ(words.coversLine(line), printable(static_cast<unsigned char>(byte)))
            << "byte " << byte << " at " << at;
      }
    }
  }
  EXPECT_TRUE(words.coversLine(""));
}

}  // namespace
