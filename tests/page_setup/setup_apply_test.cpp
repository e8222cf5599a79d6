/*
 * Works the page setup dialog through its controls and follows each edit on its way: from the
 * control into the dialog's working copy, and from there into the run's record.
 * PPReadSetupControls does the first step alone, Apply and Save & Exit do both, and Cancel drops
 * the working copy. In the fixture, copy() gives the working copy and record() the committed
 * settings, while answer and answers hold the replies to the dialogs that the buttons open. Later
 * tests check what a commit changes in the run: document text, page division, toolbar and drawn
 * page.
 */
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <functional>

#include "dialogs/toolbar.h"
#include "page_setup/setup_apply.h"
#include "preview_dialog/page_display.h"
#include "setup_fixture.h"
#include "support/decimal_comma.h"

namespace {

// Replaces a file that already exists, which lets a test change a document on disk. The unnamed
// stream is closed at the end of the statement, so the file is complete on return.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// PNG keeps colours exactly, so the drawn image can later be found by counting pixels of this one
// colour. The file lives only as long as dir.
std::string solidPng(const QTemporaryDir& dir, const char* name, QRgb rgb) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(rgb);
  const std::string path = dir.filePath(name).toStdString();
  EXPECT_TRUE(image.save(QString::fromStdString(path)));
  return path;
}

// Changes one control at a time and compares the whole record with an expected copy that gets the
// same single change. A control that writes to a wrong field, or to a second one, therefore fails
// under its own id. Edits are not undone, so each read-back also has to keep the earlier ones.
TEST(SetupReadBack, EachControlWritesItsOwnField) {
  SetupFixture f;
  f.openSetup();
  PPSettings expected = f.record();
  // A pointer to member lets the table name the field, so that one loop can serve both records.
  struct FlagCase { int id; int32_t PPSettings::*field; };
  const FlagCase flags[] = {
      {5049, &PPSettings::PPOrientation},      {5054, &PPSettings::PPShowBGImage},
      {5057, &PPSettings::PPWordWrap},         {5059, &PPSettings::PPAutoClose},
      {5060, &PPSettings::PPLineNumbers},      {5061, &PPSettings::PPMarginOutlines},
      {5056, &PPSettings::PPBGLighten},        {5055, &PPSettings::PPBGGrayScale},
      {5062, &PPSettings::PPCustomFF},         {5073, &PPSettings::PPShowHeader},
      {5078, &PPSettings::PPHeaderShowImage},  {5075, &PPSettings::PPHeaderLighten},
      {5079, &PPSettings::PPHeaderBorder},     {5074, &PPSettings::PPHeaderGrayScale},
      {5076, &PPSettings::PPHeaderNaturalSize}, {5086, &PPSettings::PPShowFooter},
      {5091, &PPSettings::PPFooterShowImage},  {5088, &PPSettings::PPFooterLighten},
      {5092, &PPSettings::PPFooterBorder},     {5087, &PPSettings::PPFooterGrayScale},
      {5089, &PPSettings::PPFooterNaturalSize}};
  for (const FlagCase& c : flags) {
    f.click(c.id);
    // The flags are 0 or 1, so flipping the lowest bit follows the click whether the box began
    // checked or not.
    expected.*c.field ^= 1;
    PPReadSetupControls(f.setup);
    EXPECT_TRUE(PPSettingsEqual(f.copy(), expected)) << c.id;
  }
  struct NumberCase { int id; float PPSettings::*field; };
  const NumberCase numbers[] = {
      {5030, &PPSettings::PPMarginTop},        {5031, &PPSettings::PPMarginLeft},
      {5032, &PPSettings::PPMarginRight},      {5033, &PPSettings::PPMarginBottom},
      {5034, &PPSettings::PPHeaderHeight},     {5035, &PPSettings::PPHeaderContainerW},
      {5036, &PPSettings::PPHeaderContainerH}, {5040, &PPSettings::PPFooterHeight},
      {5041, &PPSettings::PPFooterContainerW}, {5042, &PPSettings::PPFooterContainerH}};
  float value = 0.25f;
  for (const NumberCase& c : numbers) {
    // The values run from 0.75 to 5.25, a different one for each box, so that exchanged fields
    // show. They are multiples of a quarter, which a float holds exactly, so "0.750000 in" reads
    // back as the very same number; the unit after it is ignored.
    value += 0.5f;
    f.setText(c.id, std::to_string(value) + " in");
    expected.*c.field = value;
    PPReadSetupControls(f.setup);
    EXPECT_TRUE(PPSettingsEqual(f.copy(), expected)) << c.id;
  }
  using Field = std::function<char*(PPSettings&)>;
  // Functions take the place of pointers to members here, because the arrays differ in length, and
  // so in type, and some are elements of a larger array. The char* they return no longer knows its
  // length, hence the width.
  struct TextCase { int id; Field field; std::size_t width; };
  const TextCase texts[] = {
      {5026, [](PPSettings& s) { return s.PPCustomFFText; }, kPPMarkerField},
      {5027, [](PPSettings& s) { return s.PPTextExtensions; }, kPPPathField},
      {5028, [](PPSettings& s) { return s.PPBGImageFile; }, kPPPathField},
      {5029, [](PPSettings& s) { return s.PPFileName; }, kPPPathField},
      {5083, [](PPSettings& s) { return s.PPHeaderImage; }, kPPPathField},
      {5037, [](PPSettings& s) { return s.PPHeaderTitles[0]; }, kPPPathField},
      {5038, [](PPSettings& s) { return s.PPHeaderTitles[1]; }, kPPPathField},
      {5039, [](PPSettings& s) { return s.PPHeaderTitles[2]; }, kPPPathField},
      {5097, [](PPSettings& s) { return s.PPFooterImage; }, kPPPathField},
      {5043, [](PPSettings& s) { return s.PPFooterTitles[0]; }, kPPPathField},
      {5044, [](PPSettings& s) { return s.PPFooterTitles[1]; }, kPPPathField},
      {5045, [](PPSettings& s) { return s.PPFooterTitles[2]; }, kPPPathField}};
  for (const TextCase& c : texts) {
    // The id makes each text different, so a text that lands in another box's field is noticed.
    const std::string t = "box " + std::to_string(c.id);
    f.setText(c.id, t);
    PPStoreText(c.field(expected), c.width, t);
    PPReadSetupControls(f.setup);
    EXPECT_TRUE(PPSettingsEqual(f.copy(), expected)) << c.id;
  }
}

TEST(SetupReadBack, LongEntriesAreCutToTheirField) {
  SetupFixture f;
  f.openSetup();
  const std::string accents = [] {
    std::string s;
    for (int i = 0; i < 200; ++i) s += "\xC3\xA9";  // é, two bytes each
    return s;
  }();
  // One byte of each field is kept for the closing NUL, so 300 letters shrink to 259 in a path
  // field and to 19 in the marker field. The 259th byte of the accents would be the first half of
  // a letter, so the cut falls at 258 bytes, which is 129 letters.
  struct Case { int id; std::string entry; std::string stored; };
  const Case cases[] = {
      {5027, std::string(300, 'x'), std::string(259, 'x')},
      {5045, std::string(300, 'y'), std::string(259, 'y')},
      {5026, std::string(300, 'z'), std::string(19, 'z')},
      {5044, accents, accents.substr(0, 258)},  // whole characters only
  };
  for (const Case& c : cases) {
    f.setText(c.id, c.entry);
    PPReadSetupControls(f.setup);
  }
  // Has to refer to the working copy and not to a snapshot of it, because the checks after the
  // next read-back use it again.
  const PPSettings& s = f.copy();
  // Checked after the last read-back, so each cut entry also has to survive the read-backs of the
  // boxes after it.
  EXPECT_EQ(PPReadText(s.PPTextExtensions), cases[0].stored);
  EXPECT_EQ(PPReadText(s.PPFooterTitles[2]), cases[1].stored);
  EXPECT_EQ(PPReadText(s.PPCustomFFText), cases[2].stored);
  EXPECT_EQ(PPReadText(s.PPFooterTitles[1]), cases[3].stored);

  // A shorter entry leaves the bytes after its NUL as they were.
  f.setText(5027, "*.md");
  PPReadSetupControls(f.setup);
  // Four characters and their NUL take bytes 0 to 4; bytes 5 to 258 still hold the 254 letters
  // left from the long entry.
  EXPECT_EQ(std::string(s.PPTextExtensions, 5), std::string("*.md\0", 5));
  EXPECT_EQ(std::string(s.PPTextExtensions + 5, 254), std::string(254, 'x'));
}

// Whether Apply reads the file depends on the name and not on the contents: the same name again
// keeps the text, even when the file has changed.
TEST(SetupApply, TheSameDocumentNameIsReadOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("doc.txt").toStdString();
  writeFile(path, "first\nsecond\n");
  SetupFixture f;
  f.openSetup();
  f.setText(PPIdFileNameBox, path);
  f.click(PPIdApply);
  // Line ends are turned into CR LF as the file is read, while the divided lines below carry none.
  EXPECT_EQ(f.run->engine.PPDocText, "first\r\nsecond\r\n");
  ASSERT_FALSE(f.run->engine.PPLines.empty());
  EXPECT_EQ(f.run->engine.PPLines.front(), "first") << "divided into pages at once";
  EXPECT_EQ(PPReadText(f.record().PPFileName), path);

  writeFile(path, "changed on disk\n");
  f.click(PPIdApply);
  EXPECT_EQ(f.run->engine.PPDocText, "first\r\nsecond\r\n");

  // This step also takes the first path out of the record, which is why that path counts as new
  // again in the last step.
  const std::string missing = dir.filePath("missing.txt").toStdString();
  f.setText(PPIdFileNameBox, missing);
  f.click(PPIdApply);
  EXPECT_EQ(PPReadText(f.record().PPFileName), missing) << "committed all the same";
  EXPECT_EQ(f.run->engine.PPDocText, "first\r\nsecond\r\n");

  f.setText(PPIdFileNameBox, path);
  f.click(PPIdApply);
  EXPECT_EQ(f.run->engine.PPDocText, "changed on disk\r\n") << "a name new to the run is read";
}

// Three hundred lines fill several pages, so a page that holds fewer lines must lead to more
// pages.
TEST(SetupApply, MarginsAndBandsReachThePageDivisionAtOnce) {
  SetupFixture f(numberedTextLines(300));
  const int32_t lines = f.run->engine.metrics.PPLinesPerPage;
  const int32_t pages = f.run->engine.PPMaxPages;
  f.openSetup();
  f.setText(5030, "3.0");
  f.click(PPIdApply);
  EXPECT_LT(f.run->engine.metrics.PPLinesPerPage, lines);
  EXPECT_GT(f.run->engine.PPMaxPages, pages);
  EXPECT_EQ(f.caption(), PPPageCaption(1, f.run->engine.PPMaxPages));

  // A second starting value, taken with the wide margin already in force, so that the gain below
  // comes from the missing header alone.
  const int32_t withHeader = f.run->engine.metrics.PPLinesPerPage;
  f.click(5073);  // Show Header off
  f.click(PPIdApply);
  // Switching the header off makes its height zero in the engine, which is what gives the room
  // back to the text.
  EXPECT_FLOAT_EQ(f.run->engine.PPHeader, 0.0f);
  EXPECT_GT(f.run->engine.metrics.PPLinesPerPage, withHeader);
  // The toolbar of the preview has to follow the commit, so its header button is no longer
  // pressed.
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdHeader) & PPToolPressed, 0);
}

TEST(SetupApply, PickedFooterImageShowsAndIsDrawnTheHeaderImageStays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  const std::string header = solidPng(dir, "header.png", red);
  const std::string footer = solidPng(dir, "footer.png", blue);
  SetupFixture f;
  f.openSetup();
  f.setText(PPIdHeaderImageBox, header);
  f.click(PPIdApply);
  // Used only until the next Apply; after that the canvas is fetched again, so the checks do not
  // depend on this reference outlasting a redraw.
  const QImage& page = f.run->draw.pageView->canvas();
  ASSERT_GT(countPixels(page, red), 0);
  // No blue before the pick means that blue pixels found later come from the footer image.
  ASSERT_EQ(countPixels(page, blue), 0);

  // Has to be set before the click, since the button's file dialog is answered from it at once.
  f.answer.path = footer;
  f.click(PPIdFooterImageButton);
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Select Footer Image");
  EXPECT_EQ(f.text(PPIdFooterImageBox), footer);
  EXPECT_EQ(countPixels(page, blue), 0) << "nothing drawn before Apply";

  f.click(PPIdApply);
  EXPECT_GT(countPixels(f.run->draw.pageView->canvas(), blue), 0);
  EXPECT_GT(countPixels(f.run->draw.pageView->canvas(), red), 0);
  EXPECT_EQ(PPReadText(f.record().PPFooterImage), footer);
  EXPECT_EQ(PPReadText(f.record().PPHeaderImage), header);
}

TEST(SetupButtons, CancelDiscardsEveryPick) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string image = solidPng(dir, "pick.png", qRgb(1, 2, 3));
  const std::string doc = dir.filePath("pick.txt").toStdString();
  writeFile(doc, "picked\n");
  SetupFixture f;
  // A copy, so that the comparison after Cancel would notice a change made to the record itself.
  const PPSettings before = f.record();
  const std::string docText = f.run->engine.PPDocText;
  f.openSetup();

  PPDialogAnswer colour, font, file, text;
  colour.colour = 0x0000FF;
  font.font = {"DejaVu Serif", 15, PPFontItalic};
  file.path = image;
  text.path = doc;
  // Used up from the front, so the clicks below must keep this order: colour, font, header image,
  // document.
  f.answers = {colour, font, file, text};
  f.click(PPIdTextColorSwatch);
  f.click(PPIdBodyFontButton);
  f.click(PPIdHeaderImageButton);
  f.click(PPIdFileNameButton);
  ASSERT_EQ(f.asked.size(), 4u);
  EXPECT_EQ(f.copy().PPTextColor, 0x0000FF);
  EXPECT_EQ(PPReadText(f.copy().PPBodyFontName), "DejaVu Serif");
  EXPECT_EQ(f.text(PPIdHeaderImageBox), image);
  EXPECT_EQ(f.text(PPIdFileNameBox), doc);
  // One pixel near the corner stands for the fill of the swatch. Both sides are compared as
  // QColor, so the order of the bytes in the stored number does not matter.
  EXPECT_EQ(QColor(f.boxWidget(PPIdTextColorSwatch)->grab().toImage().pixel(7, 7)),
            PPQColor(0x0000FF));

  f.click(PPIdSetupCancel);
  EXPECT_FALSE(f.setupOpen());
  // Cancel drops the four picks without asking, although the close box would ask about such
  // changes.
  EXPECT_EQ(f.questions(), 0);
  EXPECT_TRUE(PPSettingsEqual(f.record(), before));
  EXPECT_EQ(f.run->engine.PPDocText, docText);

  // The next opening starts from the record again.
  f.openSetup();
  // The working copy is made anew at each opening, so neither it nor the boxes and swatches may
  // still show a dropped pick.
  EXPECT_TRUE(PPSettingsEqual(f.copy(), before));
  EXPECT_EQ(f.text(PPIdHeaderImageBox), std::string(PPReadText(before.PPHeaderImage)));
  EXPECT_EQ(QColor(f.boxWidget(PPIdTextColorSwatch)->grab().toImage().pixel(7, 7)),
            PPQColor(before.PPTextColor));
}

TEST(SetupButtons, SaveAndExitCommitsAndEnds) {
  SetupFixture f;
  f.openSetup();
  // The outlines are on at the start, so one click switches them off and the record must end at 0.
  f.click(5061);  // Margin Outlines
  f.setText(5038, "saved");
  // No Apply comes before it: this button has to read the controls and commit by itself.
  f.click(PPIdSaveAndExit);
  EXPECT_FALSE(f.setupOpen());
  EXPECT_EQ(f.questions(), 0);
  EXPECT_EQ(f.record().PPMarginOutlines, 0);
  EXPECT_EQ(PPReadText(f.record().PPHeaderTitles[1]), "saved");
  EXPECT_EQ(PPToolbarButtonState(f.control(PPIdToolbar), PPIdMargins) & PPToolPressed, 0);
}

}  // namespace

namespace {

// Under a decimal-comma locale the fields show a point, and Save & Exit with
// nothing edited keeps every margin and band.
using SetupDecimalComma = PPDecimalCommaTest;

// The boxes show one decimal, and saving commits what they show. 0.25 lies exactly between two
// such values, is shown as 0.2 and comes back as 0.2, while 1.5 loses nothing. A fraction could be
// lost if writing and reading disagreed about the decimal sign.
TEST_F(SetupDecimalComma, FieldsShowAPointAndSaveKeepsEveryNumber) {
  constexpr int kMarginTopBox = 5030, kMarginLeftBox = 5031;
  SetupFixture f;
  f.record().PPMarginTop = 0.25f;
  f.record().PPMarginLeft = 1.5f;
  f.openSetup();
  const PPSettings before = f.record();
  EXPECT_EQ(f.text(kMarginTopBox), "0.2");
  EXPECT_EQ(f.text(kMarginLeftBox), "1.5");
  f.click(PPIdSaveAndExit);
  const PPSettings after = f.record();
  EXPECT_FLOAT_EQ(after.PPMarginTop, 0.2f) << "shown rounded, read back as shown";
  // These numbers fit into one decimal, so the way through the text must leave them as they were.
  for (float PPSettings::*field : {&PPSettings::PPMarginLeft, &PPSettings::PPMarginRight,
                                   &PPSettings::PPMarginBottom, &PPSettings::PPHeaderHeight,
                                   &PPSettings::PPFooterHeight})
    EXPECT_FLOAT_EQ(after.*field, before.*field);
}

}  // namespace
