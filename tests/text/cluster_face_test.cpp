// Each grapheme cluster shown in one face: base and marks, variation
// selectors, keycaps and joined emoji sequences together.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "text/line_layout.h"
#include "text/text_font.h"

namespace {

std::string fileOf(const PPFace& face) {
  return std::filesystem::path(face.where().file).filename();
}

struct ClusterCase {
  const char* what;
  std::string cluster;
  const char* file;  // of the face that shows it
  bool oneGlyph;     // one picture for the whole sequence
};

const ClusterCase kClusters[] = {
    {"o with circumflex and dot below", "o\xCC\x82\xCC\xA3", "DejaVuSerif.ttf", false},
    {"a heart with the emoji selector", "\xE2\x9D\xA4\xEF\xB8\x8F", "NotoColorEmoji.ttf", true},
    {"an aeroplane with the emoji selector", "\xE2\x9C\x88\xEF\xB8\x8F", "NotoColorEmoji.ttf",
     true},
    {"the keycap one", "1\xEF\xB8\x8F\xE2\x83\xA3", "NotoColorEmoji.ttf", true},
    {"the keycap number sign", "#\xEF\xB8\x8F\xE2\x83\xA3", "NotoColorEmoji.ttf", true},
    {"a couple with a heart, joined",
     "\xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x91\xA8",
     "NotoColorEmoji.ttf", true},
    {"a thumb with its skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "NotoColorEmoji.ttf", true},
    {"a heart with the text selector", "\xE2\x9D\xA4\xEF\xB8\x8E", "DejaVuSans.ttf", false},
};

TEST(ClusterFace, EachClusterIsOneFacesGlyphs) {
  // Liberation Serif has none of these clusters' characters but the o, the
  // one and the number sign.
  PPTextFont font("Times New Roman", 0, 10);
  ASSERT_EQ(fileOf(font.face()), "LiberationSerif-Regular.ttf");
  for (const ClusterCase& c : kClusters) {
    SCOPED_TRACE(c.what);
    const std::string word = "a" + c.cluster + "b";
    const PPShapedWord shaped = font.shape(word);
    ASSERT_EQ(shaped.pieces.size(), 3u) << "a, the cluster, b";
    const PPShapedPiece& piece = shaped.pieces[1];
    EXPECT_EQ(piece.begin, 1u);
    EXPECT_EQ(piece.end, 1 + c.cluster.size());
    EXPECT_EQ(fileOf(*piece.face), c.file);
    ASSERT_GE(piece.count, 1u);
    if (c.oneGlyph) {
      EXPECT_EQ(piece.count, 1u);
    }
    for (uint32_t g = 0; g < piece.count; ++g) {
      EXPECT_NE(shaped.glyphsOf(piece)[g].id, 0u) << "no missing-glyph box";
      EXPECT_EQ(shaped.glyphsOf(piece)[g].cluster, 1u);
    }
    EXPECT_EQ(shaped.pieces[0].face, &font.face());
    EXPECT_EQ(shaped.pieces[2].face, &font.face());
  }
}

TEST(ClusterFace, AFaceThatHasTheWholeClusterKeepsIt) {
  // DejaVu Sans has the o and both marks, and a text heart.
  PPTextFont font("DejaVu Sans", 0, 10);
  ASSERT_EQ(fileOf(font.face()), "DejaVuSans.ttf");
  for (const std::string word : {"o\xCC\x82\xCC\xA3", "\xE2\x9D\xA4\xEF\xB8\x8E", "1"}) {
    const PPShapedWord shaped = font.shape(word);
    ASSERT_EQ(shaped.pieces.size(), 1u) << word;
    EXPECT_EQ(shaped.pieces[0].face, &font.face()) << word;
  }
  // The heart without a selector is text by default, with one an emoji.
  EXPECT_EQ(font.shape("\xE2\x9D\xA4").pieces[0].face, &font.face());
  EXPECT_EQ(fileOf(*font.shape("\xE2\x9D\xA4\xEF\xB8\x8F").pieces[0].face), "NotoColorEmoji.ttf");
}

TEST(ClusterFace, KeycapsAreOneClusterEach) {
  PPTextFont font("Arial", 0, 10);
  const std::string line = "1\xEF\xB8\x8F\xE2\x83\xA3 #\xEF\xB8\x8F\xE2\x83\xA3";
  const PPLineLayout layout = PPLayOutLine(font, line);
  ASSERT_EQ(layout.runs.size(), 2u);
  const uint32_t starts[] = {0, 8};
  for (std::size_t r = 0; r < 2; ++r) {
    const PPGlyphRun& run = layout.runs[r];
    EXPECT_EQ(fileOf(*run.face), "NotoColorEmoji.ttf");
    ASSERT_EQ(run.count, 1u);
    EXPECT_EQ(layout.clustersOf(run)[0], starts[r]);
    EXPECT_NE(layout.glyphsOf(run)[0], 0u);
  }
}

}  // namespace
