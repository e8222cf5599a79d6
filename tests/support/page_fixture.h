// A preview run laid out on a Letter page of a 600 pixels-per-inch printer
// with 0.25-inch dead zones, shown at 100 % on a 96 pixels-per-inch view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compose/compose_state.h"
#include "compose/page_fonts.h"
#include "compose/preview_page.h"
#include "compose/recompute.h"
#include "compose/text_area.h"
#include "compose/view_inputs.h"
#include "engine/pagination.h"
#include "printing/printer_metrics.h"

// Builds an engine state and a compose state from a made-up printer report and a fixed clock, so
// tests can check a page as recorded drawing calls or as pixels. The constructor already lays the
// document out; after changing `run`, call relayout(), then compose(). The readers see only what
// the last compose() left.
inline PPClockTexts fixedClock() { return {"12-05-2026", "07:03:09"}; }

struct PageFixture {
  PPEngineState run;
  PPComposeState draw;
  std::unique_ptr<PPCanvasView> view = std::make_unique<PPCanvasView>();
  std::vector<PPDrawCall> calls;

  explicit PageFixture(std::string doc = "", int zoom = 7) {
    run.settings = PPDefaultSettings({});
    run.settings.PPZoom = zoom;
    // In device pixels: 5100 / 600 = 8.5 inches, 150 / 600 = 0.25, and 4800 = 5100 - 2 * 150.
    PPPrinterReport r{5100, 6600, 600, 600, 150, 150, 4800, 6300};
    run.printerMetrics = PPComputePrinterMetrics(r);
    run.settings.PPPaperWidth = run.printerMetrics.PPPaperWidth;
    run.settings.PPPaperHeight = run.printerMetrics.PPPaperHeight;
    run.PPHeader = run.settings.PPHeaderHeight;
    run.PPFooter = run.settings.PPFooterHeight;
    run.PPDocText = std::move(doc);
    // Borrowed: `view` keeps ownership, so it must outlive any use of `draw`.
    draw.pageView = view.get();
    draw.PPScreenPPIx = view->dpiX();
    draw.PPScreenPPIy = view->dpiY();
    draw.clockSource = &fixedClock;
    view->resize(850, 440);
    relayout();
  }

  // Fonts, lines per page, pages and placement for the record as it stands,
  // after the `first` steps.
  void relayout(PPStaleSet first = {}) {
    PPRecompute(run, draw, first | PPStale::PrintFonts | PPStale::ScreenFonts | PPStale::Pages);
    // Placed after the recompute, as the canvas size below comes from this placement.
    draw.placement = PPPlacePage(run.settings.PPZoom, PPViewOf(run, draw), 0, 0);
    view->setCanvasSize(QSize(draw.placement.PPCanvasW, draw.placement.PPCanvasH));
  }

  // Composes the current page, recording the drawing calls.
  void compose() {
    calls.clear();
    draw.surface.setRecorder(&calls);
    draw.surface.attachCanvas(view.get());
    draw.surface.clear(0xD3D3D3);
    PPDrawPreviewPage(run, draw, run.PPCurrentPage);
    // Detached so that later drawing adds nothing to `calls`.
    draw.surface.setRecorder(nullptr);
  }

  // The mask drops alpha, so a pixel compares with a plain 0xD3D3D3.
  uint32_t rgb(int x, int y) const { return view->canvas().pixel(x, y) & 0xFFFFFF; }

  std::vector<PPDrawCall> texts() const {
    std::vector<PPDrawCall> out;
    for (const auto& c : calls)
      if (c.kind == PPDrawCall::Text) out.push_back(c);
    return out;
  }
  // The first exact match, or null; the pointer goes stale at the next compose().
  const PPDrawCall* textCall(const std::string& text) const {
    for (const auto& c : calls)
      if (c.kind == PPDrawCall::Text && c.text == text) return &c;
    return nullptr;
  }
};

// numberedLines(2, 3) joins "www0" and "www1": each line is distinct, so textCall() can tell them
// apart.
inline std::string numberedLines(int count, int width = 1) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::string(width, 'w') + std::to_string(i));
  return PPJoinLines(lines);
}
