/*
 * Checks that body text in the 100 % preview stands on the same baselines as on the printed page,
 * to within half a screen pixel. BothPages lays out one document and draws its page 1 twice, first
 * on the view's canvas and then on the PDF printer, with a separate recording of the draw calls
 * for each. The test pairs the recorded body lines by index. For the preview it measures the
 * baseline from the canvas pixels, and for the print it works the baseline out from the recorded
 * line top and the font's ascent.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "compose/printer_page.h"
#include "compose/run_printer.h"
#include "engine/zoom.h"
#include "support/page_fixture.h"

namespace {

namespace fs = std::filesystem;

// A body face and size at which the preview's line step at 100 % is the
// printer's scaled, so that every line of a full page can be compared.
struct BodyCase {
  const char* face;
  const char* file;  // the face's font file
  float points;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BodyCase.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.face << " " << c.points << " pt"; }

// Searches zoom levels 1 to 9 for the one that stands for 100 %, and gives 0 if there is none.
int levelAt100() {
  for (int level = 1; level <= 9; ++level)
    if (PPZoomPercent(level) == 100) return level;
  return 0;
}

// A Letter page printed to the built-in PDF printer and previewed at 100 %
// on a view of 96 pixels per inch, each line of flat-bottomed capitals.
struct BothPages {
  fs::path out = fs::path(testing::TempDir()) /
                 ("preview_print_baseline_test-" + std::to_string(getpid()) + ".pdf");
  // Initialised from `out`, so it must be declared after it.
  PPPdfOutputScope pdfOutput{out.string()};
  PPEngineState run;
  PPComposeState draw;
  PPCanvasView view;
  std::vector<PPDrawCall> preview, print;

  explicit BothPages(const BodyCase& body) {
    run.settings = PPDefaultSettings({});
    run.settings.PPZoom = levelAt100();
    run.settings.PPMarginOutlines = 0;
    PPStoreText(run.settings.PPBodyFontName, body.face);
    run.settings.PPBodyFontSize = body.points;
    PPStoreText(run.settings.PPPrinterName, kPPPdfPrinterName);
    EXPECT_TRUE(PPAttachPrinter(run, draw).ok());
    run.PPHeader = run.settings.PPHeaderHeight;
    run.PPFooter = run.settings.PPFooterHeight;
    // 200 equal lines are more than one page holds, so page 1 is full from top to bottom.
    run.PPDocText = PPJoinLines(std::vector<std::string>(200, "HIHIHIHIHIHI"));
    draw.clockSource = &fixedClock;
    draw.pageView = &view;
    // The screen resolution has to be known before PPRecompute builds the screen fonts, and the
    // placement below is worked out from the recomputed state.
    draw.PPScreenPPIx = view.dpiX();
    draw.PPScreenPPIy = view.dpiY();
    view.resize(850, 440);
    PPRecompute(run, draw,
                PPStale::Metrics | PPStale::PrintFonts | PPStale::ScreenFonts | PPStale::Pages);
    draw.placement = PPPlacePage(run.settings.PPZoom, PPViewOf(run, draw), 0, 0);
    view.setCanvasSize(QSize(draw.placement.PPCanvasW, draw.placement.PPCanvasH));

    draw.surface.setRecorder(&preview);
    draw.surface.attachCanvas(&view);
    draw.surface.clear(0xD3D3D3);
    PPDrawPreviewPage(run, draw, 1);
    // Swapping the recorder between the two drawings keeps the calls apart; taking it off
    // afterwards keeps the test's own use of the surface out of `print`.
    draw.surface.setRecorder(&print);
    PPComposePrinterPage(run, draw, 1);
    draw.surface.setRecorder(nullptr);
  }
  ~BothPages() {
    // Members are destroyed only after this body has run, so the printer is let go by hand before
    // its output file is removed.
    draw.printer.reset();
    fs::remove(out);
  }

  // Keeps the text calls that begin with HIHI, in drawing order, which drops titles and other text
  // around the body.
  static std::vector<PPDrawCall> bodyOf(const std::vector<PPDrawCall>& calls) {
    std::vector<PPDrawCall> body;
    for (const auto& c : calls)
      if (c.kind == PPDrawCall::Text && c.text.rfind("HIHI", 0) == 0) body.push_back(c);
    return body;
  }
};

// Where the ink of the capitals drawn from `top` stands on the canvas: below
// the last pixel row that holds at least half the ink of a row of stems.
double inkBaseline(const QImage& canvas, const PPDrawCall& line, double width, double step) {
  const int left = static_cast<int>(line.rect.left()) + 1;
  const int right = static_cast<int>(line.rect.left() + width) - 1;
  const int top = static_cast<int>(line.rect.top());
  std::vector<int> rows;
  for (int y = top; y < top + static_cast<int>(step); ++y) {
    int ink = 0;
    // Ink is darkness summed over the row: a white pixel adds 0, a black one 255.
    for (int x = left; x < right; ++x) ink += 255 - qGray(canvas.pixel(x, y));
    rows.push_back(ink);
  }
  std::vector<int> inked;
  for (int ink : rows)
    if (ink > 0) inked.push_back(ink);
  if (inked.empty()) return -1;
  // The median inked row stands for a row of plain stems, since crossbars are darker and blurred
  // edges fainter. With rows 0, 40, 900, 900, 1500, 900, 900, 300 the median is 900, the last row
  // with at least 450 is row 6, and the result is top + 7.
  std::nth_element(inked.begin(), inked.begin() + inked.size() / 2, inked.end());
  const int stems = inked[inked.size() / 2];
  int last = -1;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (2 * rows[r] >= stems) last = static_cast<int>(r);
  return top + last + 1;
}

class PreviewPrintBaseline : public testing::TestWithParam<BodyCase> {};

TEST_P(PreviewPrintBaseline, BodyLinesAtOneHundredPerCentStandOnThePrintedBaselines) {
  const BodyCase body = GetParam();
  BothPages pages(body);
  ASSERT_EQ(pages.draw.PPScreenPPIy, 96);
  ASSERT_NE(pages.draw.PPBodyFont, nullptr);
  const PPTextFont& font = pages.draw.PPBodyFont->text();
  // The sizes were picked for these very faces, so a substituted font must stop the test here.
  ASSERT_EQ(fs::path(font.face().where().file).filename(), body.file);
  const auto shown = BothPages::bodyOf(pages.preview), printed = BothPages::bodyOf(pages.print);
  ASSERT_GT(shown.size(), 30u);
  ASSERT_EQ(shown.size(), printed.size()) << "the same lines on both pages";

  const double screen = pages.draw.PPScreenPPIy;
  const double printer = pages.run.printerMetrics.PPPrinterPPIy;
  const double deadTop = pages.run.printerMetrics.PPDeadZoneTop;
  const double ascent = font.metrics().ascent;
  const QImage canvas = pages.view.canvas().convertToFormat(QImage::Format_RGB32);
  pages.draw.surface.attachCanvas(&pages.view);
  pages.draw.surface.selectFont(pages.draw.PPBodyFont.get());
  // All body lines hold the same text, so one width and one line step serve for every line.
  const double width = pages.draw.surface.textWidth(shown[0].text);
  const double step = shown[1].rect.top() - shown[0].rect.top();
  const double y0 = pages.draw.placement.PPPreviewY0;
  for (std::size_t c = 0; c < shown.size(); ++c) {
    // Both from the paper's top edge, in screen pixels.
    const double onScreen = inkBaseline(canvas, shown[c], width, step) - y0;
    // The ascent is in points, 72 to the inch. With no dead zone, a line top of 1200 and an ascent
    // of 9 points at 600 pixels per inch, the baseline is at 1200 + 75 = 1275, or 204 pixels at 96
    // per inch.
    const double onPaper = (deadTop + printed[c].rect.top() + ascent * printer / 72.0) *
                           screen / printer;
    EXPECT_NEAR(onScreen, onPaper, 0.5) << body.face << " line " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PreviewPrintBaseline,
    testing::Values(BodyCase{"Liberation Serif", "LiberationSerif-Regular.ttf", 10.0f},
                    BodyCase{"Liberation Sans", "LiberationSans-Regular.ttf", 11.0f},
                    BodyCase{"Liberation Mono", "LiberationMono-Regular.ttf", 8.0f}),
    [](const testing::TestParamInfo<BodyCase>& param) {
      // Test names may not contain spaces, so "Liberation Serif" becomes LiberationSerif.
      std::string n = param.param.face;
      n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
      return n;
    });

}  // namespace
