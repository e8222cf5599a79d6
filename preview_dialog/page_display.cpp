/*
 * Works out where the page stands at the current zoom, sizes the canvas and draws on it through
 * the run's surface. PPComposePage leads: it reads the client size, places the page, sizes the
 * canvas, draws, and then updates the window's title. The placement it leaves in the drawing state
 * is what the properties text reports later. Drag scrolling moves just the view's origin and
 * composes nothing again.
 */
#include "preview_dialog/page_display.h"

#include <algorithm>

#include "compose/preview_page.h"
#include "compose/qt_text.h"
#include "compose/view_inputs.h"
#include "dialogs/columns_box.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_window.h"
#include "dialogs/translation.h"
#include "engine/number_forms.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/printer_note.h"

namespace {

constexpr int32_t kCanvasGrey = 0xD3D3D3;

}  // namespace

void PPReadClientSize(PPPreviewRun& run) {
  const QSize client = PPDialogClientSize(run.ui.dialog);
  // An invalid size is ignored, so the last known one stays in use.
  if (client.isValid()) {
    run.draw.clientW = client.width();
    run.draw.clientH = client.height() - PPStatusBarHeight(run);
  }
}

void PPFitPageView(PPPreviewRun& run) {
  PPReadClientSize(run);
  // A client area shorter than the toolbar strip gives the view a height of 0, not a negative one.
  PPMoveControl(PPControl(run.ui.dialog, PPIdPageView), 0, kPPToolbarStrip, run.draw.clientW,
                std::max(0, run.draw.clientH - kPPToolbarStrip));
}

std::string PPPageCaption(int32_t page, int32_t pages) {
  //: The window's title after the version; each number begins with a blank.
  const QString where = PPText::tr("Page%1 of %2")
                            .arg(PPToQString(PPNumberText(page)), PPToQString(PPNumberText(pages)));
  return std::string("Folioscope   v") + kPPVersion + std::string(10, ' ') + where.toStdString();
}

void PPComposePage(PPPreviewRun& run) {
  PPEngineState& e = run.engine;
  PPComposeState& d = run.draw;
  PPReadClientSize(run);
  PPSurface& s = d.surface;
  s.attachCanvas(d.pageView);
  s.setForeground(PPRecordColour(e.settings.PPTextColor));
  s.setBackground(kCanvasGrey);
  s.clear(kPPCurrentColour);
  PPSetText(PPControl(run.ui.dialog, PPIdPageField), PPNumberText(e.PPCurrentPage));

  // Zoom level 2 shows two pages, except on the last page, which has no next one and is shown
  // alone.
  const bool second = e.settings.PPZoom == 2 && e.PPCurrentPage < e.PPMaxPages;
  // The page's size and the canvas do not depend on the scroll bars; its
  // corner moves by a bar's width only where the page's canvas shows one.
  // The two-page view places its left page as the one-page view does.
  const PPViewInputs view = PPViewOf(e, d);
  // Placed first as if there were no scroll bars, to learn the canvas size. That size decides
  // which bars appear, and the page is placed again only if one does.
  d.placement = PPPlacePage(e.settings.PPZoom, view, 0, 0);
  const int hv = d.clientH - kPPToolbarStrip;
  // The canvas is never smaller than the visible area: a page canvas of 800 by 1100 in a view of
  // 1000 by 700 gives 1000 by 1100, which exceeds the view in height alone.
  const QSize single(std::max(d.placement.PPCanvasW, d.clientW), std::max(d.placement.PPCanvasH, hv));
  const QSize bars = PPScrollBarWidthsFor(d, single);
  if (!bars.isNull()) d.placement = PPPlacePage(e.settings.PPZoom, view, bars.width(), bars.height());
  // The factor applies to both sides, so with two pages 1000 by 1100 becomes 2000 by 2200.
  const int m = second ? 2 : 1;
  if (d.pageView) d.pageView->setCanvasSize(single * m);
  // Attached again because the canvas may have changed size since the first attach.
  s.attachCanvas(d.pageView);
  // With two pages the next is drawn first, then copied to the right.
  PPDrawPreviewPage(e, d, second ? e.PPCurrentPage + 1 : e.PPCurrentPage);

  if (second && d.pageView) {
    const PPPlacement& p = d.placement;
    // Both pages are drawn in the left position, so the next one must be copied away before the
    // current one is drawn over it. With PPPreviewX0 20 and PPPreviewW 400 the copy takes 410
    // pixels from x 20 and lands at x 450, which leaves 20 pixels between the two areas.
    s.copyFrom(d.pageView->canvas(),
               QRect(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW + 10, p.PPPreviewH + 10),
               QPoint(p.PPPreviewX0 + p.PPPreviewW + 30, p.PPPreviewY0));
    PPDrawPreviewPage(e, d, e.PPCurrentPage);
  }

  s.redraw();
  PPSetText(run.ui.dialog, PPPageCaption(e.PPCurrentPage, e.PPMaxPages));
}

void PPDragStart(PPPreviewRun& run, QPoint client) { run.ui.PPDragAnchor = client; }

void PPDragMove(PPPreviewRun& run, QPoint client, int keys) {
  // A move with nothing held is mere hovering and must not scroll.
  if (keys == 0 || !run.draw.pageView) return;
  PPCanvasView& view = *run.draw.pageView;
  const QPoint origin = view.scrollOrigin();
  const QSize canvas = view.canvasSize();
  const QPoint anchor = run.ui.PPDragAnchor;
  // The origin moves against the pointer, so the page follows it: with the origin at 100 and the
  // anchor at 300, a pointer at 280 gives 100 + 300 - 280 = 120. The result is held between 0 and
  // the canvas size.
  const int x = std::min(std::max(0, origin.x() + anchor.x() - client.x()), canvas.width());
  const int y = std::min(std::max(0, origin.y() + anchor.y() - client.y()), canvas.height());
  view.setScrollOrigin(QPoint(x, y));
  // The anchor follows the pointer even when the origin was held at a limit, so each move counts
  // from the one before.
  run.ui.PPDragAnchor = client;
}

std::string PPPropertiesText(const PPPreviewRun& run) {
  const PPEngineState& e = run.engine;
  const PPSettings& s = e.settings;
  const PPPrinterMetrics& pm = e.printerMetrics;
  const PPPlacement& p = run.draw.placement;
  std::string text;
  bool firstGroup = true;
  // An entry starts with its own line break, so one more break before a group makes the empty
  // line. The first group adds none.
  auto group = [&] {
    if (!firstGroup) text += "\r\n";
    firstGroup = false;
  };
  auto entry = [&](const char* label, const std::string& value) {
    text += "\r\n";
    text += label;
    text += '\t';
    text += value;
  };
  auto number = [](int32_t v) { return PPNumberText(v); };
  group();
  entry("PPMarginLeft ", PPNumberText(s.PPMarginLeft));
  entry("PPMarginRight ", PPNumberText(s.PPMarginRight));
  entry("PPMarginTop ", PPNumberText(s.PPMarginTop));
  entry("PPMarginBottom ", PPNumberText(s.PPMarginBottom));
  group();
  entry("PPDeadZoneLeft ", number(pm.PPDeadZoneLeft));
  entry("PPDeadZoneTop ", number(pm.PPDeadZoneTop));
  entry("PPDeadZoneRight ", number(pm.PPDeadZoneRight));
  entry("PPDeadZoneBottom ", number(pm.PPDeadZoneBottom));
  group();
  entry("PPHeader ", PPFormatFixed(e.PPHeader, 2));
  entry("PPFooter ", PPFormatFixed(e.PPFooter, 2));
  group();
  entry("PPHeaderImage ", std::string(PPReadText(s.PPHeaderImage)));
  entry("PPFooterImage ", std::string(PPReadText(s.PPFooterImage)));
  group();
  entry("PPScreenPPIx ", number(run.draw.PPScreenPPIx));
  entry("PPScreenPPIy ", number(run.draw.PPScreenPPIy));
  entry("PPPrinterPPIx ", number(pm.PPPrinterPPIx));
  entry("PPPrinterPPIy ", number(pm.PPPrinterPPIy));
  group();
  entry("PPMaxPages ", number(e.PPMaxPages));
  entry("PPCurrentPage ", number(e.PPCurrentPage));
  entry("PPOrientation ", number(s.PPOrientation));
  entry("PPLinesPerPage ", number(e.metrics.PPLinesPerPage));
  entry("PPMaxTextWidth ", number(e.metrics.PPMaxTextWidth));
  group();
  // These four come from the last composed page, so they are as old as that drawing.
  entry("PPPreviewX0", number(p.PPPreviewX0));
  entry("PPPreviewY0", number(p.PPPreviewY0));
  entry("PPPreviewW", number(p.PPPreviewW));
  entry("PPPreviewH", number(p.PPPreviewH));
  return text;
}

void PPShowProperties(PPPreviewRun& run) {
  PPColumnsBox(run.ui.dialog, PPPropertiesText(run),
               PPText::tr("Print Preview Properties").toStdString());
}
