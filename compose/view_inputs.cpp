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
  if (!draw.pageView) return 0;
  return draw.pageView->canvasSize().width() > draw.pageView->visibleSize().width()
             ? scrollBarExtent()
             : 0;
}

int32_t PPScrollBarWidthIfTaller(const PPComposeState& draw) {
  if (!draw.pageView) return 0;
  return draw.pageView->canvasSize().height() > draw.pageView->visibleSize().height()
             ? scrollBarExtent()
             : 0;
}

void PPPreviewWidth(PPEngineState& engine, PPComposeState& draw) {
  draw.placement.PPPreviewW =
      PPPlacePage(engine.settings.PPZoom, PPViewOf(engine, draw), PPScrollBarWidthIfWider(draw),
                  PPScrollBarWidthIfTaller(draw))
          .PPPreviewW;
}
