// A window too narrow for the toolbar: the buttons that do not fit, the
// right part first, are in the overflow menu at its right end, and each
// command is reached from there; the fields laid over the toolbar keep
// their places and never cover the overflow button.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "window_keys.h"

namespace {

struct Button {
  int id;
  const char* caption;
};
// The toolbar's commands in its order, with their captions at zoom 7.
const Button kButtons[] = {
    {5000, "Printer"}, {5001, "Settings"}, {5016, "Home"},    {5002, "Prior"},
    {5003, "Next"},    {5017, "End"},      {5004, "All"},     {5005, "Page"},
    {5006, "Range"},   {5007, "100%"},     {5008, "Portrait"}, {5011, "Header"},
    {5012, "Footer"},  {5009, "Margins"},  {5010, "WordWrap"}, {5018, "Help"},
    {5019, "Cancel"},
};
// The toolbar's right part: zoom, the toggles, Help and Cancel.
const int kRightPart[] = {5007, 5008, 5011, 5012, 5009, 5010, 5018, 5019};

QRect onDialog(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The captions of the overflow menu, opened by a click as the user does.
std::vector<std::string> overflowCaptions(PreviewFixture& f) {
  std::vector<std::string> captions;
  WhenMenuShown([&captions](QMenu* menu) {
    for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
    menu->close();
  });
  QTest::mouseClick(OverflowButton(f), Qt::LeftButton);
  AwaitNoPopup();
  return captions;
}

TEST(PreviewNarrowWindow, EachCommandIsOnTheToolbarOrInTheOverflowMenu) {
  PreviewFixture f(pagedDocument(4));
  ResizePreview(f, 850, 500);
  QToolButton* more = OverflowButton(f);
  ASSERT_NE(more, nullptr);
  EXPECT_FALSE(more->isVisible()) << "the designed width holds every button";
  const std::vector<int> fields = {PPIdPageField, PPIdFromField, PPIdToField};
  std::vector<QRect> fieldsAt;
  for (int id : fields) fieldsAt.push_back(PPControlGeometry(f.control(id)));

  QWidget* dialog = PPWidget(f.dialog());
  const PPHandle toolbar = f.control(PPIdToolbar);
  for (int width : {400, 440, 470, 600}) {
    SCOPED_TRACE(width);
    ResizePreview(f, width, 400);
    ASSERT_TRUE(more->isVisible());
    const QRect moreAt = onDialog(more);
    EXPECT_TRUE(onDialog(f.widget(PPIdToolbar)).contains(moreAt));
    EXPECT_EQ(dialog->childAt(moreAt.center()), more) << "no field covers it";
    for (std::size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(PPControlGeometry(f.control(fields[i])), fieldsAt[i]) << "fields stay";
    std::vector<std::string> hidden;
    for (const Button& b : kButtons) {
      if (PPToolbarButtonInOverflow(toolbar, b.id)) {
        hidden.push_back(b.caption);
        continue;
      }
      const QRect r = PPToolbarButtonRect(toolbar, b.id);
      EXPECT_LT(r.right(), moreAt.left()) << b.caption;
      auto* shown = qobject_cast<QToolButton*>(dialog->childAt(r.center()));
      ASSERT_NE(shown, nullptr) << b.caption;
      EXPECT_EQ(shown->text(), b.caption);
    }
    // The disabled placeholders, which send nothing, are not listed.
    EXPECT_EQ(overflowCaptions(f), hidden) << "the menu holds what the toolbar does not";
    if (width <= 470) {
      for (int id : kRightPart) EXPECT_TRUE(PPToolbarButtonInOverflow(toolbar, id)) << id;
    }
  }
}

TEST(PreviewNarrowWindow, TheOverflowMenuSendsTheCommandsOfItsButtons) {
  PreviewFixture f(pagedDocument(4));
  NotedCommands noted(f);
  ResizePreview(f, 440, 400);
  QToolButton* more = OverflowButton(f);
  ASSERT_TRUE(more && more->isVisible());
  for (const Button& b : kButtons) {
    if (!PPToolbarButtonInOverflow(f.control(PPIdToolbar), b.id) || b.id == PPIdZoom) continue;
    SCOPED_TRACE(b.caption);
    noted.commands->clear();
    WhenMenuShown([&b](QMenu* menu) { ChooseItem(menu, b.caption); });
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&noted] { return !noted.commands->empty(); }, 20000));
    EXPECT_EQ(noted.ids(), std::vector<int>{b.id});
    AwaitNoPopup();
  }
  // The zoom button's entry opens the zoom menu, under the overflow button.
  QRect zoomAt;
  WhenMenuShown([&zoomAt](QMenu* overflow) {
    WhenMenuShown(
        [&zoomAt](QMenu* zoom) {
          zoomAt = zoom->geometry();
          ChooseItem(zoom, "50%");
        },
        overflow);
    ChooseItem(overflow, "100%");
  });
  noted.commands->clear();
  QTest::mouseClick(more, Qt::LeftButton);
  // The entry's drop-down, then the zoom menu's choice, each come from the
  // event loop.
  EXPECT_TRUE(QTest::qWaitFor([&noted] { return !noted.commands->empty(); }, 20000));
  EXPECT_EQ(noted.ids(), std::vector<int>{PPZoomId(5)});
  const QPoint under = PPClientToScreen(f.dialog(), onDialog(more).bottomLeft());
  EXPECT_EQ(zoomAt.top(), under.y());
  EXPECT_LE(zoomAt.left(), under.x());
}

TEST(PreviewNarrowWindow, TheKeyboardReachesTheOverflowMenu) {
  PreviewFixture f(pagedDocument(4));
  NotedCommands noted(f);
  ResizePreview(f, 520, 400);
  ActivatePreview(f);
  f.widget(PPIdPageView)->setFocus(Qt::TabFocusReason);
  for (int tab = 0; tab < 3; ++tab) Press(Qt::Key_Tab);
  Press(Qt::Key_End);
  ASSERT_EQ(QApplication::focusWidget(), OverflowButton(f)) << "the last stop";
  WhenMenuShown([](QMenu* menu) { ChooseItem(menu, "Cancel"); });
  Press(Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&noted] { return !noted.commands->empty(); }, 20000));
  EXPECT_EQ(noted.ids(), std::vector<int>{PPIdCancel});
}

}  // namespace
