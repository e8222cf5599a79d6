// The box of labelled values: two aligned columns, groups apart, a long
// value cut in its middle with the whole of it in the tooltip.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include "compose/qt_text.h"
#include "dialogs/columns_box.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "modal_answer.h"
#include "test_support.h"

namespace {

// A path wider than the screen, which no box on it can show whole.
std::string longPath() {
  // The width is measured in the application's font against the screen's available width, so the
  // path outgrows the screen whatever font and screen the test runs on.
  const QFontMetricsF fm(QApplication::font());
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  std::string path = "/home/someone/pictures";
  // The loop ends at the first width not below the screen's, and the file name added afterwards
  // makes the path wider still. Its fixed start and end are what the test looks for on either side
  // of the cut.
  while (fm.horizontalAdvance(PPToQString(path)) < screen)
    path += "/a folder with a rather long name";
  return path + "/footer image of the quarterly report.bmp";
}

// Texts and rectangles are copied out while the box is open, so that the checks can run after it
// has closed.
struct ShownRow {
  std::string label, value, tooltip;
  QRect labelAt, valueAt;
};

TEST(ColumnsBox, RowsLineUpInTwoColumnsAndLongValuesAreCutInTheMiddle) {
  const std::string kLongPath = longPath();
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  // A tab parts a label from its value, and an empty line parts two groups: the lone "\r\n" before
  // "\r\nPPHeaderImage" makes one. The text thus gives five rows in groups of two, two and one.
  const std::string text = "\r\nPPMarginLeft \t 1\r\nPPMarginRight \t 0.75"
                           "\r\n"
                           "\r\nPPHeaderImage \t/short.jpg\r\nPPFooterImage \t" + kLongPath +
                           "\r\n"
                           "\r\nPPPreviewX0\t 272";
  std::vector<ShownRow> rows;
  QRect client;
  int screenWidth = 0;
  std::string title;
  // This must be set up before PPColumnsBox is called, because that call returns only once the box
  // is closed, here by the Return key at the end of the lambda.
  AnswerWhenShown<QDialog>([&](QDialog* d) {
    const PPHandle box = PPHandleOf(d);
    title = PPGetText(box);
    client = d->rect();
    screenWidth = d->screen()->availableGeometry().width();
    // Row ids are tried from 0 upwards until one has no label control, so the test finds the
    // number of rows instead of assuming it.
    for (int r = 0; PPControl(box, PPColumnsBoxLabelId(r)); ++r) {
      const PPHandle label = PPControl(box, PPColumnsBoxLabelId(r));
      const PPHandle value = PPControl(box, PPColumnsBoxValueId(r));
      rows.push_back({PPGetText(label), PPGetText(value), PPControlTooltip(value),
                      PPControlGeometry(label), PPControlGeometry(value)});
    }
    QTest::keyClick(d, Qt::Key_Return);  // OK
  });
  PPColumnsBox(owner, text, "Print Preview Properties");

  EXPECT_EQ(title, "Print Preview Properties");
  // An ASSERT, because the checks below index rows up to 3 and the arrays of five expected texts.
  ASSERT_EQ(rows.size(), 5u);
  const char* labels[] = {"PPMarginLeft ", "PPMarginRight ", "PPHeaderImage ", "PPFooterImage ",
                          "PPPreviewX0"};
  // A number's sign blank does not set it off from the other values.
  const char* values[] = {"1", "0.75", "/short.jpg", nullptr, "272"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    const ShownRow& r = rows[i];
    EXPECT_EQ(r.label, labels[i]);
    if (values[i]) {
      EXPECT_EQ(r.value, values[i]);
    }
    EXPECT_EQ(r.labelAt.left(), rows[0].labelAt.left()) << "labels in one column";
    EXPECT_EQ(r.valueAt.left(), rows[0].valueAt.left()) << "values in one column";
    EXPECT_GT(r.valueAt.left(), r.labelAt.right()) << "the value after its label";
    EXPECT_TRUE(client.contains(r.labelAt) && client.contains(r.valueAt)) << "nothing cut";
    EXPECT_EQ(r.labelAt.height(), r.valueAt.height());
  }
  // Rows of a group follow one another; a group begins further down.
  const int step = rows[1].labelAt.top() - rows[0].labelAt.top();
  // Rows 0 and 1 give the step inside a group. Row 2 opens the second group, so its distance must
  // be larger, while row 3 follows it at the plain step.
  EXPECT_GT(rows[2].labelAt.top() - rows[1].labelAt.top(), step);
  EXPECT_EQ(rows[3].labelAt.top() - rows[2].labelAt.top(), step);

  const ShownRow& path = rows[3];
  const QString shownPath = PPToQString(path.value);
  // U+2026 is the ellipsis. With the path's own start and end still in place around it, the cut
  // can only be in the middle.
  EXPECT_TRUE(shownPath.contains(QChar(0x2026))) << path.value;
  EXPECT_TRUE(shownPath.startsWith("/home/")) << path.value;
  EXPECT_TRUE(shownPath.endsWith("report.bmp")) << path.value;
  EXPECT_LE(client.width(), screenWidth) << "cut to keep the box on its screen";
  // Without this check a value cut much too short would pass the one above; 40 pixels are allowed
  // for what lies right of the value.
  EXPECT_GT(path.valueAt.right(), client.width() - 40) << "after using the room there is";
  EXPECT_EQ(path.tooltip, kLongPath) << "the whole path in the tooltip";
  EXPECT_EQ(rows[2].tooltip, "") << "a value shown whole needs no tooltip";
}

TEST(ColumnsBox, AValueShowsWholeWhileTheScreenHasRoomForIt) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  // Wider than a column of fixed width would be, narrower than the screen.
  const std::string path =
      "/work/build-tree/bin/background/pictures of the last quarter/cowgirl.bmp";
  const QFontMetricsF fm(QApplication::font());
  const qreal wide = fm.horizontalAdvance(PPToQString(path));
  // If the path were not wider than this width, showing it whole would prove nothing.
  ASSERT_GT(wide, kPPColumnsBoxValueWidth);
  std::string shown, tooltip;
  QRect client, screen;
  AnswerWhenShown<QDialog>([&](QDialog* d) {
    // Row 1 is the second row, the one with the long path.
    const PPHandle value = PPControl(PPHandleOf(d), PPColumnsBoxValueId(1));
    shown = PPGetText(value);
    tooltip = PPControlTooltip(value);
    client = d->rect();
    screen = d->screen()->availableGeometry();
    QTest::keyClick(d, Qt::Key_Return);
  });
  PPColumnsBox(owner, "\r\nPPHeaderImage \t/short.jpg\r\nPPFooterImage \t" + path,
               "Print Preview Properties");
  // The 200 pixels allow for the label and the margins beside the value. The screen is known only
  // once the box has shown, so this condition is tested after the call.
  ASSERT_LT(wide + 200, screen.width()) << "the screen has the room";
  EXPECT_EQ(shown, path) << "shown whole";
  EXPECT_EQ(tooltip, "");
  EXPECT_GT(client.width(), wide);
}

TEST(ColumnsBox, AResponderIsAskedForAMessageBoxWithTheText) {
  std::vector<PPDialogRequest> seen;
  // While this scope lives the request goes to the lambda and no box is opened, which is why no
  // AnswerWhenShown is needed here.
  const PPDialogResponderScope responder([&](const PPDialogRequest& r) {
    seen.push_back(r);
    return PPDialogAnswer{};
  });
  PPColumnsBox(0, "\r\nA\t 1", "Values");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, PPDialogKind::MessageBox);
  EXPECT_EQ(seen[0].title, "Values");
  // The responder gets the text as it was passed, with its line breaks and tab, not split into
  // rows.
  EXPECT_EQ(seen[0].text, "\r\nA\t 1");
  EXPECT_EQ(seen[0].buttons, PPMessageButtons::Ok);
  EXPECT_EQ(seen[0].icon, PPMessageIcon::None);
}

}  // namespace
