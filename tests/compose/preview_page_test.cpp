#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "support/page_fixture.h"

namespace {

TEST(PreviewPage, ShadowPaperTextBoxAndGuides) {
  PageFixture f(numberedLines(10));
  f.run.settings.PPBGColor = 0xE0F0FF;  // a pale paper, BGR
  f.compose();
  const auto& p = f.draw.placement;
  const int X0 = p.PPPreviewX0, Y0 = p.PPPreviewY0, W = p.PPPreviewW, H = p.PPPreviewH;
  ASSERT_EQ(W, 816);
  ASSERT_EQ(H, 1056);

  EXPECT_EQ(f.rgb(X0 + W + 5, Y0 + H + 5), 0x696969u) << "shadow right and below";
  EXPECT_EQ(f.rgb(X0 + W + 5, Y0 + 5), 0xD3D3D3u) << "no shadow above its offset";
  EXPECT_EQ(f.rgb(X0 + 5, Y0 + 200), 0xFFF0E0u) << "paper in the paper colour";
  EXPECT_EQ(f.rgb(X0, Y0 + 200), 0x000000u) << "paper outline in the text colour";

  // The red text rectangle.
  const int L = f.draw.PPTextLeft, T = f.draw.PPTextTop, R = f.draw.PPTextRight;
  EXPECT_EQ(L, 140);
  EXPECT_EQ(T, 236);
  EXPECT_EQ(R, 716);
  EXPECT_EQ(f.run.metrics.PPMaxTextWidth, 576);
  EXPECT_EQ(f.rgb(L, T + 300), 0xFF0000u);

  // Guides at the printable edges, band and margin lines: x1 = 24 + X0,
  // x2 = x1 + 96; y1 = 24 + Y0, y2 = y1 + 96, y3 = y2 + 96. Looked at outside
  // the text rectangle, which is drawn over the margin lines.
  struct Case { int x, y; };
  for (auto c : {Case{X0 + 24, Y0 + 50}, {X0 + 120, Y0 + 50}, {X0 + 816 - 24, Y0 + 50},
                 {X0 + 816 - 120, Y0 + 50}, {X0 + 50, Y0 + 24}, {X0 + 50, Y0 + 120},
                 {X0 + 50, Y0 + 216}, {X0 + 50, Y0 + 1056 - 24}, {X0 + 50, Y0 + 1056 - 120},
                 {X0 + 50, Y0 + 1056 - 216}})
    EXPECT_EQ(f.rgb(c.x, c.y), 0x000000u) << c.x - X0 << "," << c.y - Y0;
  int lines = 0;
  for (const auto& call : f.calls) lines += call.kind == PPDrawCall::Line;
  EXPECT_EQ(lines, 10);

  f.run.settings.PPMarginOutlines = 0;
  f.compose();
  EXPECT_EQ(f.rgb(X0 + 50, Y0 + 24), 0xFFF0E0u) << "no guides";
}

TEST(PreviewPage, BodyLinesOfTheCurrentPageWithNumbersAcrossPages) {
  PageFixture f(numberedLines(100));
  f.run.metrics.PPLinesPerPage = 42;
  PPPaginate(f.run);
  f.run.settings.PPLineNumbers = 1;
  f.run.PPCurrentPage = 3;
  f.compose();
  // Page 3 holds lines 84 to 99; numbers continue from page 2.
  EXPECT_NE(f.textCall("0085"), nullptr);
  EXPECT_NE(f.textCall("0100"), nullptr);
  EXPECT_EQ(f.textCall("0101"), nullptr);
  EXPECT_NE(f.textCall("w84"), nullptr);
  EXPECT_NE(f.textCall("w99"), nullptr);
  EXPECT_EQ(f.textCall("w83"), nullptr);
  const PPDrawCall* first = f.textCall("w84");
  const PPDrawCall* number = f.textCall("0085");
  EXPECT_EQ(first->rect.top(), f.draw.PPTextTop);
  EXPECT_EQ(number->rect.top(), first->rect.top());
  EXPECT_LT(number->rect.left(), f.draw.PPTextLeft);

  // A full page of 42 numbers 0085 to 0126.
  PageFixture g(numberedLines(200));
  g.run.metrics.PPLinesPerPage = 42;
  PPPaginate(g.run);
  g.run.settings.PPLineNumbers = 1;
  g.run.PPCurrentPage = 3;
  g.compose();
  EXPECT_NE(g.textCall("0085"), nullptr);
  EXPECT_NE(g.textCall("0126"), nullptr);
  EXPECT_EQ(g.textCall("0127"), nullptr);
  EXPECT_EQ(g.textCall("0084"), nullptr);
  // All lines of a full page fit inside the text rectangle.
  const PPDrawCall* last = g.textCall("w125");
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->rect.top() + g.draw.PPLineStep, g.draw.PPTextBottom);
}

TEST(PreviewPage, APageBeyondTheLastHasNoBody) {
  PageFixture f(numberedLines(10));
  f.run.PPCurrentPage = 5;
  f.compose();
  for (const auto& t : f.texts()) EXPECT_NE(t.text.substr(0, 1), "w") << t.text;
  EXPECT_NE(f.textCall("Page 5 of 1"), nullptr) << "the bands are still drawn";
}

TEST(PreviewPage, HeaderTitlesAndTheCentreTitleBelowTheBand) {
  PageFixture f(numberedLines(3));
  f.draw.PPHeaderBitmap = std::make_unique<PPBitmap>(200, 20);  // short image, fitted
  f.compose();
  const auto& p = f.draw.placement;
  const double yt = 24 + p.PPPreviewY0;  // top of the printable area at z = 1
  const PPDrawCall* date = f.textCall("12-05-2026");
  const PPDrawCall* centre = f.textCall("Page 1 of 1");
  const PPDrawCall* time = f.textCall("07:03:09");
  ASSERT_TRUE(date && centre && time);
  EXPECT_NEAR(date->rect.top(), yt, 1e-4);
  EXPECT_NEAR(date->rect.left(), 24 + p.PPPreviewX0 + 96.0, 1e-4) << "at the left margin";
  EXPECT_NEAR(centre->rect.top(), yt + 96, 1e-4) << "below the 1-inch band, not the image";
  EXPECT_NEAR(time->rect.top(), yt, 1e-4);
  // The fitted image: box 2 x 1 inches, the 200 x 20 image touches its width.
  for (const auto& c : f.calls) {
    if (c.kind != PPDrawCall::Stretch) continue;
    EXPECT_DOUBLE_EQ(c.rect.width(), 192.0);
    EXPECT_DOUBLE_EQ(c.rect.height(), 19.2);
    EXPECT_NEAR(c.rect.top(), yt, 1e-4);
  }

  // Natural size: the centre title stands just below the image.
  f.run.settings.PPHeaderNaturalSize = 1;
  f.compose();
  EXPECT_NEAR(f.textCall("Page 1 of 1")->rect.top(), yt + 20, 1e-4);
}

TEST(PreviewPage, FooterTitlesStandOnTheBottomLine) {
  PageFixture f(numberedLines(3));
  PPStoreText(f.run.settings.PPFooterTitles[0], "");
  f.compose();
  const auto& p = f.draw.placement;
  const double yb = p.PPPreviewY0 + 1056 - 24;
  const PPDrawCall* centre = f.textCall("<No FileName>");
  ASSERT_NE(centre, nullptr);
  f.draw.surface.attachCanvas(f.view.get());
  f.draw.surface.selectFont(f.draw.PPFooterScreenFont.get());
  const double emptyHeight = std::round(f.draw.surface.textHeight(""));
  EXPECT_NEAR(centre->rect.top(), yb - emptyHeight, 1e-4);

  f.run.settings.PPFooterNaturalSize = 1;
  f.compose();
  EXPECT_EQ(f.textCall("<No FileName>"), nullptr) << "no centre title with a natural-size image";
}

TEST(PreviewPage, WordWrapFitsTheWidestLineOrKeepsTheScreenSize) {
  // Lines that fit are drawn at exactly the screen size.
  PageFixture f("short line\r\nanother");
  f.compose();
  const float screen = f.run.settings.PPBodyScreenSize;
  EXPECT_FLOAT_EQ(static_cast<float>(f.textCall("short line")->points), screen);

  // A word wider than the text rectangle is cut into lines that fit.
  PageFixture cut(std::string(120, 'M'));
  cut.compose();
  std::string pieces;
  for (const PPDrawCall& t : cut.texts()) {
    if (t.text.find('M') == std::string::npos) continue;
    pieces += t.text;
    EXPECT_FLOAT_EQ(static_cast<float>(t.points), screen) << t.text;
  }
  EXPECT_EQ(pieces, std::string(120, 'M'));
  EXPECT_EQ(cut.textCall(std::string(120, 'M')), nullptr);

  // A character wider than the text rectangle, which no cut makes narrower,
  // shrinks the page's font until it fits.
  PageFixture g("M");
  g.run.settings.PPBodyFontSize = g.run.settings.PPBodyScreenSize = 900;
  g.relayout();
  g.compose();
  const PPDrawCall* wide = g.textCall("M");
  ASSERT_NE(wide, nullptr);
  EXPECT_LT(wide->points, g.run.settings.PPBodyScreenSize);
  EXPECT_EQ(g.run.settings.PPBodyScreenSize, 900) << "the record keeps its screen size";
  {
    PPFont at(PPReadText(g.run.settings.PPBodyFontName), wide->points, 0);
    PPFont above(PPReadText(g.run.settings.PPBodyFontName), wide->points + 0.01, 0);
    g.draw.surface.selectFont(&at);
    EXPECT_LT(std::lround(g.draw.surface.textWidth(wide->text)), 576);
    g.draw.surface.selectFont(&above);
    EXPECT_GE(std::lround(g.draw.surface.textWidth(wide->text)), 576)
        << "the largest 0.01-point step that fits";
    g.draw.surface.selectFont(nullptr);
  }

  // Without word wrap the line runs past the margin at the screen size.
  cut.run.settings.PPWordWrap = 0;
  cut.relayout();
  cut.compose();
  ASSERT_NE(cut.textCall(std::string(120, 'M')), nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(cut.textCall(std::string(120, 'M'))->points), screen);
}

TEST(PreviewPage, AChineseParagraphWrapsAtTheScreenSize) {
  // Text without blanks is cut between ideographs into lines that fit, so
  // nothing shrinks the page.
  std::string paragraph;
  for (int i = 0; i < 40; ++i)
    paragraph += "\u6625\u7720\u4E0D\u89BA\u66C9\uFF0C\u8655\u8655\u805E\u557C\u9CE5\u3002";
  for (int zoom : {4, 7, 8}) {
    PageFixture f(paragraph, zoom);
    f.compose();
    std::string shown;
    int lines = 0;
    for (const PPDrawCall& t : f.texts()) {
      if (t.text.find("\u6625") == std::string::npos && t.text.find("\u9CE5") == std::string::npos)
        continue;
      ++lines;
      shown += t.text;
      EXPECT_FLOAT_EQ(static_cast<float>(t.points), f.run.settings.PPBodyScreenSize)
          << "zoom " << zoom << ": " << t.text;
    }
    EXPECT_GT(lines, 3) << "zoom " << zoom;
    EXPECT_EQ(shown, paragraph) << "zoom " << zoom;
  }
}

TEST(PreviewPage, FullWrappedLinesKeepTheScreenSizeAtEveryZoom) {
  // Lines that word wrap filled up to the margin fit in print, so no zoom
  // shrinks them, however its rounding falls.
  std::string words;
  const char* const kWords[] = {"alpha", "Wolkenkratzer", "of", "quixotic", "I", "Mississippi",
                                "fjord", "r\xC3\xA9sum\xC3\xA9", "naive", "WAVE"};
  for (int i = 0; i < 900; ++i) words += std::string(kWords[(i * 7 + i / 3) % 10]) + " ";
  for (int zoom : {4, 5, 6, 7, 8}) {
    PageFixture f(words, zoom);
    f.compose();
    const float screen = f.run.settings.PPBodyScreenSize;
    int lines = 0;
    for (const PPDrawCall& t : f.texts()) {
      if (t.text.find("alpha") == std::string::npos) continue;
      ++lines;
      EXPECT_FLOAT_EQ(static_cast<float>(t.points), screen) << "zoom " << zoom << ": " << t.text;
    }
    EXPECT_GT(lines, 20) << "zoom " << zoom;
  }
}

}  // namespace

namespace {

TEST(PreviewPage, ALineFarWiderThanThePaperShowsAsItsPartOnThePaper) {
  // The page lays a long line out only as far as the canvas reaches: what
  // shows is the same as for the line cut well past the canvas's edge.
  std::string longLine;
  while (longLine.size() < 300000) longLine += "wide words run on and on\t";
  const std::string doc = "first\r\n" + longLine + "\r\n" + std::string(200000, 'M') + "\r\nlast";
  const std::string cut = "first\r\n" + longLine.substr(0, 4000) + "\r\n" +
                          std::string(4000, 'M') + "\r\nlast";
  QImage shown[2];
  int i = 0;
  for (const std::string* text : {&doc, &cut}) {
    PageFixture f(*text, 8);  // 200 %
    f.run.settings.PPWordWrap = 0;
    f.relayout();
    f.compose();
    shown[i++] = f.view->canvas().copy();
  }
  EXPECT_TRUE(shown[0] == shown[1]);
}

}  // namespace
