// Odd values of the record through a whole preview run: the dialog opened,
// the zoom cycled and every level set, the first and last page shown, every
// page printed to the built-in PDF printer, the dialog closed. Nothing
// crashes, hangs or grows without bound, and the record comes back as it
// went in but for the fields a run writes by design.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hostile/hostile_support.h"
#include "output/print_job.h"
#include "preview_dialog/output_commands.h"
#include "preview_dialog/preview_fixture.h"

namespace {

using hostile::differences;
using hostile::engineWrittenFields;

// Ordered comparisons with NaN are false, so a range check such as `v < low || v > high` lets it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// The most memory a run may take at its peak, sanitizer builds included.
constexpr long kMostResidentKilobytes = 1536L * 1024;

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits and underscores. `apply` edits a record that already holds the fixture's settings, so a
// case sets just the fields it is about.
struct Case {
  std::string name;
  std::function<void(PPSettings&)> apply;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void fill(char* field, std::size_t width, char byte) { std::memset(field, byte, width); }
// `sizeof` has to see the array itself: given a plain `char*` the macro would fill only as many
// bytes as a pointer has.
#define FILL(field, byte) fill(field, sizeof field, byte)

// Each text is filled to its last byte, leaving no closing zero, so a reader that looks for a
// terminator instead of stopping at the field's width would run on into the next field.
void unterminatedTexts(PPSettings& s) {
  FILL(s.PPFileName, 'f');
  FILL(s.PPTextExtensions, '*');
  FILL(s.PPBodyFontName, 'B');
  FILL(s.PPCustomFFText, '.');
  FILL(s.PPBGImageFile, 'i');
  for (PPBand band : {PPHeaderBand(s), PPFooterBand(s)}) {
    FILL(band.Image, 'j');
    FILL(band.FontName, 'H');
    for (auto& title : band.Titles) FILL(title, '<');
  }
}

// Builds the list in two parts: thirteen real fields crossed with nine values give 117 cases, then
// come the hand-written ones that combine fields or set integers, texts and colours.
std::vector<Case> cases() {
  std::vector<Case> c;
  auto add = [&](std::string name, std::function<void(PPSettings&)> apply) {
    c.push_back({name, std::move(apply)});
  };
  // 1e30 is finite, but its square overflows a float to infinity, while the square of 1e-30
  // underflows to zero. These two therefore reach arithmetic that a check of the input for NaN and
  // infinity does not cover.
  const std::pair<const char*, float> reals[] = {
      {"NaN", kNaN},   {"Inf", kInf},        {"MinusInf", -kInf}, {"Negative", -7.5f},
      {"Huge", 1e30f}, {"MinusHuge", -1e30f}, {"Largest", kMax},  {"Zero", 0.0f},
      {"Tiny", 1e-30f}};
  // A pointer to member lets one lambda below serve every field in the table; a new real field
  // needs just one more row.
  struct RealField {
    const char* name;
    float PPSettings::*field;
  };
  const RealField fields[] = {
      {"MarginTop", &PPSettings::PPMarginTop},
      {"MarginLeft", &PPSettings::PPMarginLeft},
      {"MarginBottom", &PPSettings::PPMarginBottom},
      {"MarginRight", &PPSettings::PPMarginRight},
      {"HeaderHeight", &PPSettings::PPHeaderHeight},
      {"FooterHeight", &PPSettings::PPFooterHeight},
      {"HeaderContainerW", &PPSettings::PPHeaderContainerW},
      {"HeaderContainerH", &PPSettings::PPHeaderContainerH},
      {"FooterContainerW", &PPSettings::PPFooterContainerW},
      {"FooterContainerH", &PPSettings::PPFooterContainerH},
      {"BodyFontSize", &PPSettings::PPBodyFontSize},
      {"HeaderFontSize", &PPSettings::PPHeaderFontSize},
      {"FooterFontSize", &PPSettings::PPFooterFontSize},
  };
  for (const RealField& f : fields) {
    for (const auto& [valueName, value] : reals) {
      // The lambda outlives this function and its local tables, so it captures plain copies of the
      // member pointer and the value, not references into them. "MarginTop" with "NaN" gives the
      // case MarginTopNaN.
      float PPSettings::*field = f.field;
      const float v = value;
      add(std::string(f.name) + valueName, [field, v](PPSettings& s) { s.*field = v; });
    }
  }
  add("AllRealsNaN", [](PPSettings& s) {
    s.PPMarginTop = s.PPMarginLeft = s.PPMarginBottom = s.PPMarginRight = kNaN;
    s.PPHeaderHeight = s.PPFooterHeight = s.PPHeaderContainerW = s.PPHeaderContainerH = kNaN;
    s.PPFooterContainerW = s.PPFooterContainerH = kNaN;
    s.PPBodyFontSize = s.PPHeaderFontSize = s.PPFooterFontSize = kNaN;
  });
  add("MarginsFillThePage", [](PPSettings& s) {
    s.PPMarginTop = s.PPMarginBottom = 6.0f;
    s.PPMarginLeft = s.PPMarginRight = 5.0f;
  });
  add("HugeImageBoxes", [](PPSettings& s) {
    s.PPHeaderContainerW = s.PPHeaderContainerH = 1e30f;
    s.PPFooterContainerW = s.PPFooterContainerH = kInf;
  });
  add("NaturalSizeBandsWithHugeBoxes", [](PPSettings& s) {
    s.PPHeaderNaturalSize = s.PPFooterNaturalSize = 1;
    s.PPHeaderContainerW = s.PPFooterContainerH = 1e30f;
  });

  for (int32_t zoom : {0, -1, 10, kMinInt, kMaxInt}) {
    // The sign is spelt out because a test name may not hold a minus, and the magnitude is taken
    // in unsigned arithmetic because negating the smallest int overflows. For kMinInt, 0u -
    // 2147483648u is 2147483648, which gives ZoomMinus2147483648.
    const uint32_t magnitude = zoom < 0 ? 0u - static_cast<uint32_t>(zoom) : static_cast<uint32_t>(zoom);
    add("Zoom" + std::string(zoom < 0 ? "Minus" : "") + std::to_string(magnitude),
        [zoom](PPSettings& s) { s.PPZoom = zoom; });
  }
  add("DialogZeroByZero", [](PPSettings& s) { s.PPDialogW = s.PPDialogH = 0; });
  add("DialogNegative", [](PPSettings& s) { s.PPDialogW = s.PPDialogH = -500; });
  add("DialogHuge", [](PPSettings& s) { s.PPDialogW = s.PPDialogH = 100000; });
  add("DialogHugeTwoPages", [](PPSettings& s) {
    s.PPDialogW = s.PPDialogH = 100000;
    s.PPZoom = 2;
  });
  add("DialogHugeWidthZoom", [](PPSettings& s) {
    s.PPDialogW = 100000;
    s.PPZoom = 3;
  });
  add("DialogLargest", [](PPSettings& s) { s.PPDialogW = s.PPDialogH = kMaxInt; });
  // The size stays ordinary and the corner lies at the ends of the int range, so adding a width to
  // PPDialogX would overflow. The dialog must still open wholly on the desktop, as expectOnScreen
  // demands.
  add("DialogFarAway", [](PPSettings& s) {
    s.PPDialogX = kMaxInt;
    s.PPDialogY = kMinInt;
  });
  add("UnterminatedTexts", unterminatedTexts);
  add("UnterminatedPrinterName", [](PPSettings& s) { FILL(s.PPPrinterName, 'P'); });
  // Both constants are above the largest int32_t, so they are written unsigned and stored as
  // negative numbers. Their low three bytes are 123456 and FFFFFF.
  add("ColoursHighBits", [](PPSettings& s) {
    s.PPTextColor = static_cast<int32_t>(0xFF123456u);
    s.PPBGColor = static_cast<int32_t>(0x80FFFFFFu);
  });
  // By their low three bytes -1 and -2 are the colours FFFFFF and FFFFFE; the next case exchanges
  // them between text and paper.
  add("ColoursMinusOneAndTwo", [](PPSettings& s) {
    s.PPTextColor = -1;
    s.PPBGColor = -2;
  });
  add("ColoursSwapped", [](PPSettings& s) {
    s.PPTextColor = -2;
    s.PPBGColor = -1;
  });
  // Switches hold values other than 0 and 1 here, so code that tests for `== 1` and code that
  // tests for nonzero would part ways on them.
  add("OddIntegers", [](PPSettings& s) {
    s.PPParentWindow = 123456789;
    s.PPOrientation = kMinInt;
    s.PPSortMode = kMaxInt;
    s.PPLineNumbers = -1;
    s.PPBodyFontStyle = s.PPHeaderFontStyle = s.PPFooterFontStyle = -1;
    s.PPWordWrap = kMinInt;
    s.PPShowHeader = s.PPShowFooter = 2;
    s.PPCustomFF = kMaxInt;
    s.PPQuietFrom = kMinInt;
    s.PPQuietTo = kMaxInt;
    s.PPMarginOutlines = -7;
    s.PPShowBGImage = 1;
    s.PPBGGrayScale = s.PPBGLighten = -1;
  });
  add("LandscapeWithLineNumbers", [](PPSettings& s) {
    s.PPOrientation = 0;
    s.PPLineNumbers = 1;
    s.PPLeftJustify = 1;
    s.PPSortMode = 2;
  });
  return c;
}

// Built on the first call and kept for the life of the process.
const std::vector<Case>& allCases() {
  static const std::vector<Case> all = cases();
  return all;
}

// Linux reports this in kilobytes as the high-water mark of the whole process. It never falls, so
// a check after one case also covers the cases run before it in the same process.
long peakResidentKilobytes() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The fixture's run ended; a new one with `settings`.
void restart(PreviewFixture& f, const PPSettings& settings, const std::string& text) {
  // The old dialog closes before its run is discarded, and the new record is in place before
  // `start`, which is handed the text alone.
  PPEndDialog(f.run->ui.dialog);
  PPDiscardPreviewRun();
  f.settings = settings;
  f.start(text);
}

// The dialog's whole frame on the available desktop, its client area at
// least 400 by 300 (where the desktop holds that much).
void expectOnScreen(const PreviewFixture& f, const std::string& where) {
  const QWidget* w = PPWidget(f.dialog());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a widget or a screen there is nothing to measure, and the check passes without a
  // result.
  if (!w || !screen) return;
  const QRect desktop = screen->availableGeometry();
  EXPECT_TRUE(desktop.contains(w->frameGeometry())) << where;
  const QSize frame = w->frameGeometry().size() - w->geometry().size();
  // `frame` is what the window's borders and title add to the client area. On a desktop of 800 by
  // 280 with a frame of 0 by 20, the least client size becomes 400 by 260 instead of 400 by 300.
  const QSize least = QSize(400, 300).boundedTo(desktop.size() - frame);
  const QSize dialog = PPDialogClientSize(f.dialog());
  EXPECT_GE(dialog.width(), least.width()) << where;
  EXPECT_GE(dialog.height(), least.height()) << where;
}

// A dialog within the desktop or 4096 pixels a side, and a canvas no larger
// than the two-page view of the largest dialog (twice its width and height).
void expectBoundedWindows(const PreviewFixture& f, const std::string& where) {
  // Each side takes the larger of 4096 and the virtual desktop, which spans all screens: 5120 by
  // 1440 gives a limit of 5120 by 4096.
  QSize most(4096, 4096);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    most = most.expandedTo(screen->virtualSize());
  const QSize dialog = PPDialogClientSize(f.dialog());
  EXPECT_GE(dialog.width(), 1) << where;
  EXPECT_GE(dialog.height(), 1) << where;
  EXPECT_LE(dialog.width(), most.width()) << where;
  EXPECT_LE(dialog.height(), most.height()) << where;
  const QSize canvas = f.canvas();
  // The areas are compared, not the sides, and in 64 bits, since the product of two ints could
  // overflow on the very canvas this is meant to catch. With a limit of 4096 a side the canvas may
  // hold 67,108,864 pixels.
  EXPECT_LE(static_cast<long long>(canvas.width()) * canvas.height(),
            4LL * most.width() * most.height())
      << where;
  expectOnScreen(f, where);
}

// Every drawing call lies at finite coordinates within ten million pixels
// of the origin; the calls seen are dropped.
void expectSaneDrawing(std::vector<PPDrawCall>& calls, const std::string& where) {
  constexpr double kFar = 1e7;
  for (const PPDrawCall& c : calls) {
    for (double v : {c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height()}) {
      // The finiteness test is needed beside the distance test because `NaN > kFar` is false. Only
      // the first bad call is reported, as one bad value can spoil thousands of calls.
      if (!std::isfinite(v) || std::fabs(v) > kFar) {
        ADD_FAILURE() << where << ": drawing call " << c.kind << " '" << c.text << "' at " << v;
        calls.clear();
        return;
      }
    }
  }
  calls.clear();
}

class RecordValues : public testing::TestWithParam<Case> {};

// The first half runs on the odd zoom as stored and ends by comparing the run's copy of the
// record; only then do the zoom commands start, since they change PPZoom. `odd` stays untouched
// throughout as the reference for both comparisons.
TEST_P(RecordValues, RunStaysSoundAndTheRecordComesBackAsStored) {
  hostile::TempFolder folder;
  PreviewFixture f(pagedDocument(3));
  PPSettings odd = f.settings;
  GetParam().apply(odd);
  restart(f, odd, pagedDocument(3) + "\r\nword word word word word word word word word word");
  ASSERT_TRUE(f.open());
  expectBoundedWindows(f, "opened");
  ASSERT_GE(f.run->engine.PPMaxPages, 1);
  std::vector<PPDrawCall> calls;
  f.run->draw.surface.setRecorder(&calls);

  f.command(PPIdEnd);
  EXPECT_EQ(f.page(), f.run->engine.PPMaxPages);
  f.command(PPIdHome);
  EXPECT_EQ(f.page(), 1);
  expectSaneDrawing(calls, "first and last page");

  const std::string pdf = folder / "job.pdf";
  // The optional lets the PDF output end right after the job, not at the end of the test, so the
  // later steps run without it.
  std::optional<PPPdfOutputScope> pdfOutput(std::in_place, pdf);
  PPRunPrintJob(*f.run, PPPrintAll);
  pdfOutput.reset();
  EXPECT_TRUE(hostile::fs::exists(pdf)) << "every page printed";
  EXPECT_EQ(f.run->engine.PPCurrentPage, f.run->engine.PPMaxPages);
  expectSaneDrawing(calls, "print job");

  // Up to here nothing but the run's own fields changed in its copy.
  for (std::size_t at : differences(odd, f.run->engine.settings, engineWrittenFields()))
    ADD_FAILURE() << "the run changed byte " << at << " of its record";

  // No particular level is expected here, as the stored one may be 0, -1 or the largest int; the
  // windows just have to stay within bounds.
  f.command(PPIdZoom);  // the next level after the stored one
  expectBoundedWindows(f, "zoom button");
  for (int zoom = 1; zoom <= 9; ++zoom) {
    // The level commands have consecutive identifiers, so level 1 is PPIdZoomFirst and level 9 is
    // PPIdZoomFirst + 8.
    f.command(PPIdZoomFirst + zoom - 1);
    ASSERT_EQ(f.run->engine.settings.PPZoom, zoom);
    f.command(PPIdEnd);
    f.command(PPIdHome);
    expectBoundedWindows(f, "zoom " + std::to_string(zoom));
    expectSaneDrawing(calls, "zoom " + std::to_string(zoom));
  }

  // `calls` is declared after the fixture and destroyed before it, so the surface must let go of
  // the vector first.
  f.run->draw.surface.setRecorder(nullptr);
  QWidget* window = PPWidget(f.dialog());
  ASSERT_NE(window, nullptr);
  // Placement and frame are read while the dialog is still open, because PPEndDialog comes next
  // and the record is checked against them afterwards.
  const QRect shown(PPDialogPosition(f.dialog()), PPDialogClientSize(f.dialog()));
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  PPEndDialog(f.dialog());
  // Starting from a copy of the odd record means that a field the run leaves alone compares equal,
  // and one it writes shows up as a difference.
  PPSettings back = odd;
  std::string text;
  PPFinishPreviewRun(back, text);
  EXPECT_EQ(QRect(back.PPDialogX, back.PPDialogY, back.PPDialogW, back.PPDialogH), shown)
      << "the record holds the placement the dialog had on the screen";
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // `shown` pairs the window's position with its client size, so the frame is added to get the
    // whole window.
    EXPECT_TRUE(screen->availableGeometry().contains(
        QRect(shown.topLeft(), shown.size() + frame)));
  }
  EXPECT_FALSE(text.empty());
  hostile::Ranges written = engineWrittenFields();
  written.push_back(HOSTILE_FIELD(PPZoom));  // the zoom commands set it
  for (std::size_t at : differences(odd, back, written))
    ADD_FAILURE() << "byte " << at << " of the record came back changed";
  EXPECT_LT(peakResidentKilobytes(), kMostResidentKilobytes);
}

// A colour's top byte is no part of it: the paper and its outline show the
// low three bytes, whatever the high one holds (-1 and -2 included).
TEST(RecordColours, HighBitsAreIgnored) {
  struct Colours { uint32_t text, paper; };
  // The second pair tells text FFFFFF from paper FFFFFE, which differ in a single bit, and the
  // last one has a different top byte in each colour.
  for (Colours c : {Colours{0xFF0000FFu, 0xFF00FF00u}, Colours{0xFFFFFFFFu, 0xFFFFFFFEu},
                    Colours{0xFFFFFFFEu, 0x80FF0000u}}) {
    PreviewFixture f("");
    PPSettings s = f.settings;
    s.PPTextColor = static_cast<int32_t>(c.text);
    s.PPBGColor = static_cast<int32_t>(c.paper);
    // With header, footer and margin outlines off and an empty text, nothing else is drawn over
    // the two pixels sampled below.
    s.PPShowHeader = s.PPShowFooter = s.PPMarginOutlines = 0;
    restart(f, s, "");
    const PPPlacement& p = f.placement();
    const QImage& canvas = f.run->draw.pageView->canvas();
    const auto bgr = [&](int x, int y) { return PPBgrColour(QColor(canvas.pixel(x, y))); };
    // The left edge at half height lies on the page's outline, which takes the text colour. The
    // second sample, five pixels in from the bottom right corner, lies on bare paper.
    EXPECT_EQ(bgr(p.PPPreviewX0, p.PPPreviewY0 + p.PPPreviewH / 2), static_cast<int32_t>(c.text & 0xFFFFFF))
        << std::hex << c.text;
    EXPECT_EQ(bgr(p.PPPreviewX0 + p.PPPreviewW - 5, p.PPPreviewY0 + p.PPPreviewH - 5),
              static_cast<int32_t>(c.paper & 0xFFFFFF))
        << std::hex << c.paper;
  }
}

INSTANTIATE_TEST_SUITE_P(Odd, RecordValues, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           // The case's own name replaces the running number, so one case can be
                           // picked with a filter such as `*MarginTopNaN`.
                           return param.param.name;
                         });

}  // namespace
