/*
 * Checks which face shapes a character that the font's own face lacks. The expected file names
 * stand in tables, so the outcome depends on the fonts fontconfig offers. Characters start as code
 * points and are encoded by utf8; the line test goes the other way, from each run's clusters back
 * to the bytes of the line and the character there. Faces are compared by address where the same
 * object is required and by file name where only the choice matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "text/face_match.h"
#include "text/line_layout.h"
#include "text/text_font.h"
#include "text/utf8_decode.h"

namespace {

namespace fs = std::filesystem;

// Picks the sequence length from the range of the code point, then puts six bits in each following
// byte. U+0531 is below 0x800 and gives D4 B1. The argument has to be a valid code point, as no
// range is refused.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes, for example U+65E5: 6 goes into E6, 0x17 into 97 and 0x25 into A5.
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

// The file name of the face's file.
std::string fileOf(const PPFace& face) { return fs::path(face.where().file).filename(); }

// Armenian, Georgian, mathematical and arrow symbols, CJK, an emoji: what
// Liberation Serif lacks, and the face of the suite's fonts that has it.
struct Fallback {
  char32_t code;
  const char* file;
};
const Fallback kFallbacks[] = {
    {0x0531, "DejaVuSerif.ttf"},           {0x10D0, "DejaVuSerif.ttf"},
    {0x2200, "DejaVuSerif.ttf"},           {0x2318, "DejaVuSerif.ttf"},
    {0x27F6, "DejaVuSerif.ttf"},           {0x2B50, "NotoColorEmoji.ttf"},
    {0x65E5, "DroidSansFallbackFull.ttf"}, {0x1F600, "NotoColorEmoji.ttf"},
};

TEST(Fallback, ACharacterTheFaceLacksIsShapedWithAnotherFace) {
  PPTextFont font("Times New Roman", 0, 10);
  ASSERT_EQ(fileOf(font.face()), "LiberationSerif-Regular.ttf");
  for (const Fallback& f : kFallbacks) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<uint32_t>(f.code));
    // Without this the face could draw the character itself, and the word would have no reason to
    // split into three pieces.
    ASSERT_FALSE(font.face().hasChar(f.code));
    const std::string word = "a" + utf8(f.code) + "b";
    const PPShapedWord& shaped = font.shape(word);
    EXPECT_GT(shaped.advance, 0);
    // The reference is kept to compare addresses below: shape must use the very face object that
    // faceFor hands out.
    const PPFace& other = font.faceFor(f.code);
    EXPECT_EQ(fileOf(other), f.file);
    ASSERT_EQ(shaped.pieces.size(), 3u);
    EXPECT_EQ(shaped.pieces[0].face, &font.face());
    EXPECT_EQ(shaped.pieces[1].face, &other);
    EXPECT_EQ(shaped.pieces[2].face, &font.face());
    ASSERT_GE(shaped.pieces[1].count, 1u);
    EXPECT_NE(shaped.glyphsOf(shaped.pieces[1])[0].id, 0u);
    // A cluster is a byte offset in the word. The "a" fills byte 0, so the fallback character
    // starts at 1 whatever its own length.
    EXPECT_EQ(shaped.glyphsOf(shaped.pieces[1])[0].cluster, 1u);
    EXPECT_EQ(shaped.advance, shaped.pieces[0].advance + shaped.pieces[1].advance +
                                  shaped.pieces[2].advance);
  }
}

TEST(Fallback, CjkAndEmojiAskForAFaceAndDoNotCrash) {
  // The CJK characters come from Droid Sans Fallback, the emoji (a thumb
  // with its skin tone one cluster) from the colour face; no face of the
  // suite's has the Hangul syllable, which is Liberation Sans's box. The
  // blanks are no glyphs.
  PPTextFont font("Arial", 0, 10);
  const std::string line = utf8(0x65E5) + utf8(0x672C) + " " + utf8(0x1F600) + utf8(0x1F44D) +
                           utf8(0x1F3FD) + " " + utf8(0xD55C);
  // The skin tone U+1F3FD has no entry on purpose: it belongs to the thumb's cluster, and a
  // cluster of its own would fail the lookup below.
  const std::map<char32_t, std::string> expected = {
      {0x65E5, "DroidSansFallbackFull.ttf"}, {0x672C, "DroidSansFallbackFull.ttf"},
      {0x1F600, "NotoColorEmoji.ttf"},       {0x1F44D, "NotoColorEmoji.ttf"},
      {0xD55C, "LiberationSans-Regular.ttf"},
  };
  const PPLineLayout laidOut = PPLayOutLine(font, line);
  EXPECT_GT(laidOut.advance, 0.0);
  // Glyphs, positions and clusters are parallel arrays, which a run addresses by first and count.
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.x.size());
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.y.size());
  ASSERT_EQ(laidOut.glyphs.size(), laidOut.clusters.size());
  std::set<char32_t> seen;
  for (const PPGlyphRun& run : laidOut.runs) {
    ASSERT_NE(run.face, nullptr);
    ASSERT_LE(run.first + run.count, laidOut.glyphs.size());
    for (uint32_t cluster : laidOut.clustersOf(run)) {
      const char32_t c = PPDecodeUtf8(line, cluster).code;
      // The font's own face is exempt, because it also stands in for the Hangul syllable that it
      // lacks.
      if (run.face != &font.face()) {
        EXPECT_TRUE(run.face->hasChar(c));
      }
      ASSERT_EQ(expected.count(c), 1u) << std::hex << static_cast<uint32_t>(c);
      EXPECT_EQ(fileOf(*run.face), expected.at(c)) << std::hex << static_cast<uint32_t>(c);
      seen.insert(c);
    }
  }
  // Catches a character that was dropped from the line, which the checks inside the loop would
  // never meet.
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(Fallback, TheSameFaceForTheSameCharacter) {
  PPTextFont font("Courier New", 0, 10);
  EXPECT_EQ(&font.faceFor(0x0531), &font.faceFor(0x0531));
  PPFallbackFaces faces("Courier New", 0);
  // An absent result becomes a default PPFaceFile, so one check covers both no face and no file
  // name.
  EXPECT_FALSE(faces.faceFor(0x41).value_or(PPFaceFile{}).file.empty());
}

}  // namespace
