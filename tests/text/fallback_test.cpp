#include <gtest/gtest.h>

#include <string>

#include "text/face_match.h"
#include "text/line_layout.h"
#include "text/text_font.h"
#include "text/utf8_decode.h"

namespace {

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Armenian, Georgian, mathematical and arrow symbols, CJK, an emoji: what
// the Liberation faces lack and another installed face may have.
const char32_t kCandidates[] = {0x0531, 0x10D0, 0x2200, 0x2318, 0x27F6, 0x2B50, 0x65E5, 0x1F600};

TEST(Fallback, ACharacterTheFaceLacksIsShapedWithAnotherFace) {
  PPTextFont font("Times New Roman", 0, 10);
  int shown = 0;
  for (char32_t c : kCandidates) {
    if (font.face().hasChar(c)) continue;
    const std::string word = "a" + utf8(c) + "b";
    const PPShapedWord& shaped = font.shape(word);
    EXPECT_GT(shaped.advance, 0);
    const PPFace& other = font.faceFor(c);
    if (&other == &font.face()) {
      // No installed face covers it: the main face's missing-glyph box.
      ASSERT_EQ(shaped.pieces.size(), 1u) << std::hex << static_cast<uint32_t>(c);
      continue;
    }
    ++shown;
    ASSERT_EQ(shaped.pieces.size(), 3u) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(shaped.pieces[0].face, &font.face());
    EXPECT_EQ(shaped.pieces[1].face, &other);
    EXPECT_EQ(shaped.pieces[2].face, &font.face());
    ASSERT_GE(shaped.pieces[1].count, 1u);
    EXPECT_NE(shaped.glyphsOf(shaped.pieces[1])[0].id, 0u);
    EXPECT_EQ(shaped.glyphsOf(shaped.pieces[1])[0].cluster, 1u);
    EXPECT_EQ(shaped.advance, shaped.pieces[0].advance + shaped.pieces[1].advance +
                                  shaped.pieces[2].advance);
  }
  // DejaVu Sans, installed with the program's packages, has Armenian.
  EXPECT_GE(shown, 1) << "no installed face covers any candidate";
}

TEST(Fallback, CjkAndEmojiAskForAFaceAndDoNotCrash) {
  // Only shown as glyphs when a face with them is installed; either way the
  // line lays out and every glyph comes from a face that has it or is the box.
  PPTextFont font("Arial", 0, 10);
  const std::string line = utf8(0x65E5) + utf8(0x672C) + " " + utf8(0x1F600) + utf8(0x1F44D) +
                           utf8(0x1F3FD) + " " + utf8(0xD55C);
  const PPLineLayout laidOut = PPLayOutLine(font, line);
  EXPECT_GT(laidOut.advance, 0.0);
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.x.size());
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.y.size());
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.clusters.size());
  for (const PPGlyphRun& run : laidOut.runs) {
    ASSERT_NE(run.face, nullptr);
    ASSERT_LE(run.first + run.count, laidOut.glyphs.size());
    for (uint32_t cluster : laidOut.clustersOf(run)) {
      const char32_t c = PPDecodeUtf8(line, cluster).code;
      if (run.face != &font.face()) {
        EXPECT_TRUE(run.face->hasChar(c));
      }
    }
  }
}

TEST(Fallback, TheSameFaceForTheSameCharacter) {
  PPTextFont font("Courier New", 0, 10);
  EXPECT_EQ(&font.faceFor(0x0531), &font.faceFor(0x0531));
  PPFallbackFaces faces("Courier New", 0);
  EXPECT_FALSE(faces.faceFor(0x41).value_or(PPFaceFile{}).file.empty());
}

}  // namespace
