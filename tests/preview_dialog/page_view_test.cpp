// The page view in every window state: it fills the client area below the
// toolbar strip, the page is placed for that area, and the canvas around
// the page is light grey however it grew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/number_forms.h"
#include "preview_fixture.h"

namespace {

constexpr QRgb kGrey = 0xFFD3D3D3;

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Pixels of the canvas outside `pages` (each page with its 10-pixel
// shadow) that are not light grey.
int nonGreyOutside(const QImage& canvas, const std::vector<QRect>& pages) {
  int count = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      const bool onPage = std::any_of(pages.begin(), pages.end(),
                                      [&](const QRect& r) { return r.contains(x, y); });
      if (!onPage && (row[x] | 0xFF000000) != kGrey) ++count;
    }
  }
  return count;
}

// The page, and at the two-page zoom its right neighbour, with shadows.
std::vector<QRect> pagesShown(const PreviewFixture& f, bool two) {
  const PPPlacement& p = f.placement();
  const QRect left(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW + 10, p.PPPreviewH + 10);
  if (!two) return {left};
  return {left, left.translated(p.PPPreviewW + 30, 0)};
}

// The whole-page placement of a view wc by hv client pixels, no bar taken off.
QRect wholePage(const PreviewFixture& f, int wc, int hc) {
  const PPSettings& s = f.run->engine.settings;
  const double hv = hc - kPPToolbarStrip;
  const double pw = PPRound(double(s.PPPaperWidth) * f.run->draw.PPScreenPPIx);
  const double ph = PPRound(double(s.PPPaperHeight) * f.run->draw.PPScreenPPIy);
  const double fit = std::max(pw / wc, ph / hv);
  const int w = PPRound(0.9 * pw / fit), h = PPRound(0.9 * ph / fit);
  return QRect(PPRound((wc - w) / 2.0), PPRound((hv - h) / 2.0), w, h);
}

QRect placed(const PreviewFixture& f) {
  const PPPlacement& p = f.placement();
  return QRect(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW, p.PPPreviewH);
}

TEST(PageView, MaximizedTheViewAndThePageFillTheWholeWindow) {
  PreviewFixture f(pagedDocument(3), 1);
  QWidget* window = PPWidget(f.dialog());
  PPSetDialogClientSize(f.dialog(), 500, 350);
  settle();
  const QRect restored(PPDialogPosition(f.dialog()), PPDialogClientSize(f.dialog()));
  window->showMaximized();
  settle();
  ASSERT_TRUE(window->isMaximized());
  const QSize client = window->size();
  ASSERT_GT(client.width(), restored.width()) << "maximizing made the window larger";
  EXPECT_EQ(PPDialogClientSize(f.dialog()), client);

  // Whole page, then a zoom change away and back: each time the view fills
  // the area under the strip and the page is centred in it.
  for (int zoom : {PPIdZoomFirst, PPIdZoom100, PPIdZoomFirst}) {
    SCOPED_TRACE(zoom);
    f.command(zoom);
    EXPECT_EQ(PPControlGeometry(f.control(PPIdPageView)),
              QRect(0, kPPToolbarStrip, client.width(), client.height() - kPPToolbarStrip));
    EXPECT_EQ(f.run->draw.clientW, client.width());
    EXPECT_EQ(f.run->draw.clientH, client.height());
  }
  EXPECT_EQ(placed(f), wholePage(f, client.width(), client.height()));

  window->showMinimized();
  settle();
  f.command(PPIdZoomFirst);  // nothing fails with the window minimized
  window->showMaximized();
  settle();
  EXPECT_EQ(PPControlGeometry(f.control(PPIdPageView)).size(),
            QSize(client.width(), client.height() - kPPToolbarStrip));

  f.command(PPIdCancel);
  PPSettings back = f.settings;
  std::string text;
  PPFinishPreviewRun(back, text);
  EXPECT_EQ(QRect(back.PPDialogX, back.PPDialogY, back.PPDialogW, back.PPDialogH), restored)
      << "the record keeps the restored placement";
}

// Whether the page view shows a scroll bar, once the events are done.
bool barsShow(const PreviewFixture& f) {
  settle();
  const PPCanvasView* view = f.run->draw.pageView;
  return view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible();
}

// Levels 1 and 2 fit the page to the view, whose canvas then shows no bar:
// none is taken off, whatever zoom came before and however often the page
// is composed. Two pages side by side make the canvas twice the view's
// size, with bars; the left page stays where one page alone is.
TEST(PageView, WholePageLevelsSubtractNoBarThatDoesNotShow) {
  struct Case { int zoom; int pages; int before; bool bars; };
  for (const Case c : {Case{1, 3, 9, false}, Case{1, 3, 1, false}, Case{2, 1, 8, false},
                       Case{2, 3, 7, true}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " after " << c.before << ", "
                                    << c.pages << " pages");
    PreviewFixture f(pagedDocument(c.pages), c.before);
    ASSERT_TRUE(c.before == 1 || barsShow(f)) << "the zoom before showed bars";
    f.command(PPZoomId(c.zoom));
    const QRect first = placed(f);
    f.command(PPIdFirstPage);
    EXPECT_EQ(barsShow(f), c.bars);
    EXPECT_EQ(placed(f), first) << "composed again, the page stays";
    EXPECT_EQ(placed(f), wholePage(f, f.run->draw.clientW, f.run->draw.clientH));
  }
}

TEST(PageView, WidthLevelSubtractsTheBarItShows) {
  PreviewFixture f(pagedDocument(3), 3);
  f.command(PPIdFirstPage);
  PPCanvasView* view = f.run->draw.pageView;
  ASSERT_TRUE(view->verticalScrollBar()->isVisible())
      << "a page as wide as the window is taller than the view";
  ASSERT_TRUE(view->horizontalScrollBar()->isVisible()) << "the vertical bar narrows the view";
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int wc = f.run->draw.clientW;
  const int w = PPRound(0.9 * wc);
  EXPECT_EQ(f.placement().PPPreviewX0, PPRound(std::max(20.0, (wc - bar - w) / 2.0)));
}

TEST(PageView, TheCanvasIsGreyAroundThePageAfterEveryGrowth) {
  PreviewFixture f(pagedDocument(4), 7);
  PPSetDialogClientSize(f.dialog(), 500, 350);
  settle();
  ASSERT_EQ(nonGreyOutside(f.run->draw.pageView->canvas(), pagesShown(f, false)), 0);
  struct Step {
    const char* name;
    std::function<void(PreviewFixture&)> grow;
    bool twoPages;
  };
  const Step steps[] = {
      {"zoomed in to 200%", [](PreviewFixture& g) { g.command(PPIdZoomFirst + 7); }, false},
      {"zoomed in to 400%", [](PreviewFixture& g) { g.command(PPIdZoomFirst + 8); }, false},
      {"whole page", [](PreviewFixture& g) { g.command(PPIdZoomFirst); }, false},
      {"two pages", [](PreviewFixture& g) { g.command(PPIdZoomFirst + 1); }, true},
      {"maximized",
       [](PreviewFixture& g) {
         PPWidget(g.dialog())->showMaximized();
         settle();
       },
       true},
      {"restored and made larger",
       [](PreviewFixture& g) {
         PPWidget(g.dialog())->showNormal();
         PPSetDialogClientSize(g.dialog(), 1200, 900);
         settle();
       },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const QSize before = f.canvas();
    step.grow(f);
    const QSize after = f.canvas();
    EXPECT_TRUE(after.width() > before.width() || after.height() > before.height() ||
                std::string(step.name) == "whole page")
        << "the canvas grew";
    EXPECT_EQ(nonGreyOutside(f.run->draw.pageView->canvas(), pagesShown(f, step.twoPages)), 0);
  }
  EXPECT_EQ(f.run->draw.pageView->fillColour(), QColor(kGrey))
      << "the view around a smaller canvas is grey too";
}

}  // namespace
