/*
 * Gathers client size, paper size and screen resolution into one value and turns the page view's
 * scroll bar state into pixel widths. PPPreviewWidth feeds both to PPPlacePage together with the
 * zoom.
 */
#include "compose/view_inputs.h"

#include <QApplication>
#include <QStyle>

PPViewInputs PPViewOf(const PPEngineState& engine, const PPComposeState& draw) {
  PPViewInputs v;
  v.clientW = draw.clientW;
  v.clientH = draw.clientH;
  v.paperWidth = engine.settings.PPPaperWidth;
  v.paperHeight = engine.settings.PPPaperHeight;
  v.screenPPIx = draw.PPScreenPPIx;
  v.screenPPIy = draw.PPScreenPPIy;
  return v;
}

namespace {

int32_t scrollBarExtent() {
  return QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                               : 16;
}

}  // namespace

int32_t PPScrollBarWidthIfWider(const PPComposeState& draw) {
  return draw.pageView && draw.pageView->barsShown().horizontal ? scrollBarExtent() : 0;
}

int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw) {
  return draw.pageView && draw.pageView->barsShown().vertical ? scrollBarExtent() : 0;
}

// The width carries the horizontal bar's extent and the height the vertical one's: with an extent
// of 16 and just a vertical bar the result is (0, 16).
QSize PPScrollBarWidthsFor(const PPComposeState& draw, QSize size) {
  if (!draw.pageView) return QSize(0, 0);
  const PPCanvasView::Bars bars = draw.pageView->barsFor(size);
  return QSize(bars.horizontal ? scrollBarExtent() : 0, bars.vertical ? scrollBarExtent() : 0);
}

void PPPreviewWidth(PPEngineState& engine, PPComposeState& draw) {
  // Just the preview width is taken over; the other fields of draw.placement keep their values.
  draw.placement.PPPreviewW =
      PPPlacePage(engine.settings.PPZoom, PPViewOf(engine, draw), PPScrollBarWidthIfWider(draw),
                  PPScrollBarWidthIfTaller(draw))
          .PPPreviewW;
}
