// Characters the body face lacks are drawn from a face that has them: CJK
// characters show their own glyphs, not the missing-glyph box, and an emoji
// shows in colour.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <ostream>
#include <string>

#include "compose/drawn_text.h"
#include "compose/font.h"

namespace {

using drawn_text::drawn;
using drawn_text::inkBox;

// The ink of `text` drawn alone, cut to its ink box.
QImage inkOf(const std::string& text, const PPFont& font) {
  const QImage image = drawn(text, font);
  return image.copy(inkBox(image));
}

// How unlike two inks are: 1 when their boxes differ in size by more than
// two pixels, else the difference of the two over their darkness.
double unlike(const QImage& a, const QImage& b) {
  if (std::abs(a.width() - b.width()) > 2 || std::abs(a.height() - b.height()) > 2) return 1;
  long long diff = 0, ink = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      const int da = drawn_text::darkness(a.pixel(x, y)), db = drawn_text::darkness(b.pixel(x, y));
      diff += std::abs(da - db);
      ink += std::max(da, db);
    }
  return ink ? static_cast<double>(diff) / static_cast<double>(ink) : 0;
}

// 中 and 文, the missing-glyph box of a control byte, and 😀.
const std::string kMiddle = "\xE4\xB8\xAD", kWriting = "\xE6\x96\x87", kBox = "\x01";
const std::string kGrin = "\xF0\x9F\x98\x80";

using drawn_text::Face;

class FallbackDrawn : public testing::TestWithParam<Face> {
 protected:
  PPFont font{GetParam().name, 40, 0};
};

TEST_P(FallbackDrawn, CjkCharactersShowTheirGlyphsNotTheBox) {
  const QImage middle = inkOf(kMiddle, font), writing = inkOf(kWriting, font),
               box = inkOf(kBox, font);
  ASSERT_FALSE(box.isNull()) << "a control byte shows the missing-glyph box";
  ASSERT_FALSE(middle.isNull());
  ASSERT_FALSE(writing.isNull());
  EXPECT_GT(unlike(middle, box), 0.5) << "中 is not the box";
  EXPECT_GT(unlike(writing, box), 0.5) << "文 is not the box";
  EXPECT_GT(unlike(middle, writing), 0.5) << "中 and 文 are not one glyph";
  // Both drawn together are the two drawn apart, side by side.
  const QImage both = drawn(kMiddle + kWriting, font);
  EXPECT_LT(drawn_text::find(both, drawn(kMiddle, font)).misfit, 0.2);
  EXPECT_LT(drawn_text::find(both, drawn(kWriting, font)).misfit, 0.2);
}

TEST_P(FallbackDrawn, AnEmojiShowsInColour) {
  const QImage grin = inkOf(kGrin, font);
  ASSERT_FALSE(grin.isNull()) << "the emoji shows";
  int coloured = 0;
  for (int y = 0; y < grin.height(); ++y)
    for (int x = 0; x < grin.width(); ++x) {
      const QColor c = grin.pixelColor(x, y);
      const int spread =
          std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      coloured += spread > 64;
    }
  EXPECT_GT(coloured, grin.width() * grin.height() / 4)
      << "pixels of colour (not gray) in the emoji's " << grin.width() << "x" << grin.height()
      << " ink box";
}

INSTANTIATE_TEST_SUITE_P(Faces, FallbackDrawn,
                         drawn_text::drawnFaces(), drawn_text::testNameOf);

}  // namespace
