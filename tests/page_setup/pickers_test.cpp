/*
 * Clicks the picker buttons and colour swatches of the page setup dialog with the chooser's answer
 * prepared beforehand, then checks the request that was made and what came back. The fixture keeps
 * apart record(), the settings in force, and copy(), the working copy the dialog edits; `asked`
 * collects the requests in order. Values put into the record before openSetup() are the ones the
 * dialog starts with. Each test answers first as if the chooser was cancelled, expecting no
 * change, and then with a choice.
 */
#include <QTemporaryDir>
#include <fstream>

#include "compose/font.h"
#include "compose/surface.h"
#include "engine/program_folder.h"
#include "page_setup/pickers.h"
#include "setup_fixture.h"

namespace {

// The parts of a font that a picker may set, gathered into one type so that body, header and
// footer can be compared alike although the settings keep them in separate fields.
struct FontFields {
  std::string face;
  float size;
  int32_t style;
};

FontFields bodyFont(const PPSettings& s) {
  return {std::string(PPReadText(s.PPBodyFontName)), s.PPBodyFontSize, s.PPBodyFontStyle};
}
FontFields bandFont(PPConstBand b) {
  return {std::string(PPReadText(b.FontName)), b.FontSize, b.FontStyle};
}
// Sizes are compared exactly: an untouched 10.4f must come back as it was, and a picked size is a
// whole number that a float holds without loss. Comparing vectors of FontFields relies on this
// operator too.
bool operator==(const FontFields& a, const FontFields& b) {
  return a.face == b.face && a.size == b.size && a.style == b.style;
}

TEST(FontPickers, EachButtonEditsItsOwnFont) {
  struct Case { int button; int picked; };  // picked: 0 body, 1 header, 2 footer
  for (Case c : {Case{PPIdBodyFontButton, 0}, Case{PPIdHeaderFontButton, 1},
                 Case{PPIdFooterFontButton, 2}}) {
    SCOPED_TRACE(c.button);
    SetupFixture f;
    PPSettings& r = f.record();
    r.PPBodyFontSize = 10.4f;
    r.PPHeaderFontSize = 10.6f;
    r.PPFooterFontSize = 7.5f;
    f.openSetup();
    // Reads the working copy afresh at each call. The order body, header, footer is the one that
    // `picked` indexes.
    auto fonts = [&f] {
      const PPSettings& s = f.copy();
      return std::vector<FontFields>{bodyFont(s), bandFont(PPHeaderBand(s)),
                                     bandFont(PPFooterBand(s))};
    };
    const std::vector<FontFields> before = fonts();
    // Kept from before the first click, to show at the end that neither a cancelled nor a
    // completed pick touches the screen sizes.
    const float screenSizes[3] = {f.copy().PPBodyScreenSize, f.copy().PPHeaderScreenSize,
                                  f.copy().PPFooterScreenSize};

    f.answer.font = {};  // cancelled
    f.click(c.button);
    ASSERT_EQ(f.asked.size(), 1u);
    // This reference is used up before the next click, which adds a request and may move the
    // earlier ones.
    const PPDialogRequest& q = f.asked.back();
    EXPECT_EQ(q.kind, PPDialogKind::Font);
    EXPECT_EQ(q.owner, f.dialog()) << "owned by the preview dialog";
    EXPECT_EQ(q.offset, QPoint(100, 100));
    EXPECT_TRUE(q.reduced) << "without effects and writing systems";
    // The chooser is offered whole points: 10.4 goes out as 10, 10.6 as 11 and 7.5 as 8. A
    // cancelled dialog must not write the rounded size back, which the comparison with `before`
    // would show.
    const int wholePoints[3] = {10, 11, 8};
    EXPECT_EQ(q.font.points, wholePoints[c.picked]);
    EXPECT_EQ(q.font.face, before[static_cast<std::size_t>(c.picked)].face);
    EXPECT_EQ(q.font.style, before[static_cast<std::size_t>(c.picked)].style);
    EXPECT_EQ(fonts(), before) << "a cancelled dialog changes nothing";

    f.answer.font = {"DejaVu Serif", 13, PPFontBold | PPFontItalic};
    f.click(c.button);
    std::vector<FontFields> expected = before;
    // Just the clicked button's entry is replaced, so a pick that also wrote to another font would
    // fail. The 3 is the bold and italic flags together.
    expected[static_cast<std::size_t>(c.picked)] = {"DejaVu Serif", 13.0f, 3};
    EXPECT_EQ(fonts(), expected);
    EXPECT_EQ(f.copy().PPBodyScreenSize, screenSizes[0]);
    EXPECT_EQ(f.copy().PPHeaderScreenSize, screenSizes[1]);
    EXPECT_EQ(f.copy().PPFooterScreenSize, screenSizes[2]);
  }
}

TEST(ColourPicker, SwatchesPickTheirColour) {
  // The pointer to member lets one body serve both colours, on the record as well as on the
  // working copy.
  struct Case { int swatch; int32_t PPSettings::*field; };
  for (Case c : {Case{PPIdTextColorSwatch, &PPSettings::PPTextColor},
                 Case{PPIdBGColorSwatch, &PPSettings::PPBGColor}}) {
    SCOPED_TRACE(c.swatch);
    SetupFixture f;
    f.record().*c.field = 0x336699;
    f.openSetup();
    auto shown = [&f, &c] {
      // Looks at what the swatch has painted, at a point inside the box, so a colour that was
      // stored but not redrawn is noticed.
      return QColor(f.boxWidget(c.swatch)->grab().toImage().pixel(7, 7));
    };
    // Cancelling needs a value outside the colours, since 0 is black and a valid pick.
    f.answer.colour = -1;  // cancelled
    f.click(c.swatch);
    ASSERT_EQ(f.asked.size(), 1u);
    const PPDialogRequest& q = f.asked.back();
    EXPECT_EQ(q.kind, PPDialogKind::Colour);
    EXPECT_EQ(q.owner, f.dialog());
    EXPECT_EQ(q.offset, QPoint(200, 200));
    EXPECT_EQ(q.colour, 0x336699);
    EXPECT_EQ(q.customColours, (std::array<int32_t, 16>{}));
    EXPECT_EQ(f.copy().*c.field, 0x336699);
    EXPECT_EQ(shown(), PPQColor(0x336699));

    f.answer.colour = 0x00CC00;
    f.click(c.swatch);
    EXPECT_EQ(f.copy().*c.field, 0x00CC00);
    EXPECT_EQ(shown(), PPQColor(0x00CC00));
    EXPECT_EQ(f.record().*c.field, 0x336699) << "the record waits for Apply";
  }
}

TEST(ImagePicker, ButtonsAskForTheirImage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string existing = dir.filePath("there.png").toStdString();
  // The checks below need the file to exist, not to be a real image, so one byte will do.
  std::ofstream(existing) << "x";
  using Field = char* (*)(PPSettings&);
  // Each accessor returns the array inside whichever settings it is given, so it serves for
  // storing a path as well as for reading it.
  struct Case { int button; int box; Field field; const char* title; };
  const Case cases[] = {
      {PPIdBGImageButton, PPIdBGImageBox, [](PPSettings& s) { return s.PPBGImageFile; },
       "Select Background Image"},
      {PPIdHeaderImageButton, PPIdHeaderImageBox, [](PPSettings& s) { return s.PPHeaderImage; },
       "Select Header Image"},
      {PPIdFooterImageButton, PPIdFooterImageBox, [](PPSettings& s) { return s.PPFooterImage; },
       "Select Footer Image"}};
  SetupFixture f;
  f.openSetup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The picker starts from the working copy's field.
    const std::string missing = dir.filePath("gone.png").toStdString();
    // This store goes past the dialog's text box. The box check after the cancelled click
    // therefore shows that even then the box is brought in step with the field.
    PPStoreText(c.field(f.copy()), kPPPathField, missing);
    // One dialog serves all three cases, so the earlier requests are dropped to let the count of 1
    // hold for each.
    f.asked.clear();
    f.answer.path.clear();  // cancelled
    f.click(c.button);
    ASSERT_EQ(f.asked.size(), 1u);
    // A copy rather than a reference, because the second click's request is assigned to it below.
    PPDialogRequest q = f.asked.back();
    EXPECT_EQ(q.kind, PPDialogKind::OpenFile);
    EXPECT_EQ(q.owner, f.dialog());
    EXPECT_EQ(q.offset, QPoint(100, 100));
    EXPECT_EQ(q.title, c.title);
    ASSERT_EQ(q.filters.size(), 1u);
    EXPECT_EQ(q.filters[0].description, "Images (.bmp,.jpg,.gif,.png)");
    EXPECT_EQ(q.filters[0].pattern, "*.bmp;*.jpg;*.gif;*.png");
    EXPECT_EQ(q.folder, PPProgramFolder()) << "a missing file opens in the program's folder";
    EXPECT_EQ(q.name, missing);
    EXPECT_EQ(q.defaultExtension, "");
    EXPECT_EQ(f.text(c.box), missing) << "cancelled: the box shows the field";
    EXPECT_EQ(std::string(c.field(f.copy())), missing);

    PPStoreText(c.field(f.copy()), kPPPathField, existing);
    f.answer.path = dir.filePath("chosen.png").toStdString();
    f.click(c.button);
    q = f.asked.back();
    EXPECT_EQ(q.folder, existing);
    EXPECT_EQ(f.text(c.box), f.answer.path);
    EXPECT_EQ(std::string(c.field(f.copy())), f.answer.path);
  }
}

TEST(DocumentPicker, FileNameButtonUsesTheTextFileChooser) {
  SetupFixture f;
  PPStoreText(f.record().PPFileName, "/docs/before.txt");
  f.openSetup();
  f.answer.path.clear();
  f.click(PPIdFileNameButton);
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked.back().kind, PPDialogKind::OpenFile);
  EXPECT_EQ(f.asked.back().owner, f.dialog());
  EXPECT_EQ(f.text(PPIdFileNameBox), "/docs/before.txt") << "cancelled: the box stays";
  EXPECT_EQ(PPReadText(f.copy().PPFileName), "/docs/before.txt");

  // 6 + 300 + 4 = 310 characters, more than the field holds. The first 259 are kept, with room for
  // the closing NUL, and the box shows the same cut text as the working copy.
  f.answer.path = "/docs/" + std::string(300, 'n') + ".txt";
  f.click(PPIdFileNameButton);
  EXPECT_EQ(f.text(PPIdFileNameBox), f.answer.path.substr(0, 259));
  EXPECT_EQ(PPReadText(f.copy().PPFileName), f.answer.path.substr(0, 259));
}

}  // namespace
