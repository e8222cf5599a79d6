// The word cache: words found by their bytes with what was cached for them,
// advances upgraded to glyphs, and a bound on what it keeps.
#include "text/word_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a word of one piece whose glyphs can be told apart: glyph g has id g + 7 and stands at x
// = 100 g. The advance is free of the glyph count, so a test can recognise which insertion it
// reads back.
PPShapedWordData shapedOf(uint32_t glyphs, int64_t advance) {
  PPShapedWordData d;
  PPShapedPiece& piece = d.pieces.emplace_back();
  piece.count = glyphs;
  piece.advance = advance;
  for (uint32_t g = 0; g < glyphs; ++g)
    d.glyphs.push_back(PPShapedGlyph{g + 7, g, int64_t{g} * 100, 0});
  d.advance = advance;
  return d;
}

TEST(WordCache, FindsWordsByTheirBytesWithWhatWasCached) {
  PPWordCache cache;
  const std::string a = "alpha", b = "alphabet", empty;
  cache.insertAdvance(a, PPWordCache::hashOf(a), 500);
  cache.insert(b, shapedOf(8, 800));
  cache.insert(empty, shapedOf(0, 0));

  int64_t advance = 0;
  PPShapedWord word;
  EXPECT_TRUE(cache.findAdvance(a, advance));
  EXPECT_EQ(advance, 500);
  // find promises glyphs, so a word stored with its advance alone counts as a miss there, though
  // findAdvance has it.
  EXPECT_FALSE(cache.find(a, PPWordCache::hashOf(a), word)) << "an advance only has no glyphs";
  EXPECT_FALSE(cache.findAdvance("alph", advance)) << "a prefix is another word";
  ASSERT_TRUE(cache.find(b, PPWordCache::hashOf(b), word));
  ASSERT_EQ(word.pieces.size(), 1u);
  EXPECT_EQ(word.pieces[0].count, 8u);
  // The last of eight glyphs has index 7, so its id is 7 + 7 = 14 and its x is 700.
  EXPECT_EQ(word.glyphsOf(word.pieces[0])[7].id, 14u);
  EXPECT_EQ(word.glyphsOf(word.pieces[0])[7].x, 700);
  EXPECT_EQ(word.advance, 800);
  EXPECT_TRUE(cache.find(empty, PPWordCache::hashOf(empty), word));

  // An advance later given its glyphs is one word with both.
  cache.insert(a, shapedOf(5, 501));
  ASSERT_TRUE(cache.find(a, PPWordCache::hashOf(a), word));
  EXPECT_EQ(word.pieces[0].count, 5u);
  EXPECT_TRUE(cache.findAdvance(a, advance));
  // The new value differs from the first 500 on purpose: 501 shows that the entry was replaced,
  // and the size of 3 that no second one was added.
  EXPECT_EQ(advance, 501);
  EXPECT_EQ(cache.size(), 3u);
}

TEST(WordCache, KeepsNoMoreWordsThanItsBound) {
  struct Case { std::size_t words, bytes; };
  // The first case is held by its word count, the second by its 64 KiB of bytes.
  for (const Case c : {Case{256, std::size_t{1} << 30}, Case{1 << 20, std::size_t{64} << 10}}) {
    PPWordCache cache(c.words, c.bytes);
    for (int i = 0; i < 20000; ++i) {
      const std::string w = "w" + std::to_string(i);
      cache.insert(w, shapedOf(6, i));
      PPShapedWord word;
      ASSERT_TRUE(cache.find(w, PPWordCache::hashOf(w), word)) << "the word just added";
    }
    // A word is reckoned at 200 bytes or more, so the limits are 256 words and 65536 / 200 = 327.
    EXPECT_LE(cache.size(), std::min<std::size_t>(c.words, c.bytes / 200));
    EXPECT_GT(cache.size(), 0u);
  }
}

}  // namespace
