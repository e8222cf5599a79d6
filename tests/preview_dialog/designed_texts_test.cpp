// The texts the preview shows for its toolbar and zoom: each toolbar
// button's tooltip as the pointer rests on it, the zoom menu's captions and
// the zoom button's word for every level.
#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/menus.h"
#include "dialogs/toolbar.h"
#include "preview_fixture.h"

namespace {

TEST(PreviewTexts, EveryToolbarButtonShowsItsTooltip) {
  struct Case {
    int id;
    const char* tip;
  };
  const Case cases[] = {
      {5000, "Select Printer"},
      {5001, "Settings Dialog"},
      {5016, "Display the First Page"},
      {5002, "Show Previous Page"},
      {5003, "Show Next Page"},
      {5017, "Display the Last Page"},
      {5004, "Print All Pages"},
      {5005, "Print Current Page"},
      {5006, "Print Page Range"},
      {5007, "Cycle Through All Zoom Settings"},
      {5008, "Cycle Between Portrait and Landscape Orientation"},
      {5011, "Show Header"},
      {5012, "Show Footer"},
      {5009, "Show Page Margins"},
      {5010, "Apply WordWrap To Text"},
      {5018, "Open Online Help"},
      {5019, "Close Print Preview Dialog"},
  };
  PreviewFixture f(pagedDocument(2));
  // The designed width, at which every button shows on the toolbar.
  PPSetDialogClientSize(f.dialog(), 850, 500);
  PPHandle toolbar = f.control(PPIdToolbar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const QRect r = PPToolbarButtonRect(toolbar, c.id);
    auto* button = qobject_cast<QToolButton*>(PPWidget(f.dialog())->childAt(r.center()));
    ASSERT_NE(button, nullptr);
    const QPoint at(4, 4);
    QHelpEvent rest(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), c.tip);
    QToolTip::hideText();
  }
}

TEST(PreviewTexts, ZoomMenuCaptionsAndZoomButtonWords) {
  struct Level {
    const char* caption;  // of the zoom menu item, id 5106 + level
    const char* word;     // of the zoom button at that level
  };
  const Level levels[9] = {
      {"Page", "Page"}, {"Dual Page", "DualPage"}, {"Width", "Width"},
      {"25%", "25%"},   {"50%", "50%"},            {"75%", "75%"},
      {"100%", "100%"}, {"200%", "200%"},          {"400%", "400%"},
  };
  PreviewFixture f(pagedDocument(2));
  std::vector<std::pair<std::string, int>> items, expected;
  for (QAction* a : f.run->ui.zoomMenu->widget()->actions())
    items.emplace_back(a->text().toStdString(), a->property("ppMenuId").toInt());
  for (int level = 1; level <= 9; ++level)
    expected.emplace_back(levels[level - 1].caption, 5106 + level);
  EXPECT_EQ(items, expected);

  PPHandle toolbar = f.control(PPIdToolbar);
  for (int level = 1; level <= 9; ++level) {
    f.command(5106 + level);
    EXPECT_EQ(PPToolbarButtonCaption(toolbar, PPIdZoom), levels[level - 1].word) << level;
  }
}

}  // namespace
