// Page geometry arithmetic: printer metrics, the text area at 100 %, and
// where the page lies on the page view for each zoom level.
#pragma once

#include <cstdint>

// What a printer reports, in printer pixels.
struct PPPrinterReport {
  int32_t paperW = 0, paperH = 0;  // physical paper
  int32_t ppiX = 0, ppiY = 0;
  int32_t printableX = 0, printableY = 0, printableW = 0, printableH = 0;
};

struct PPPrinterMetrics {
  int32_t PPPrinterPaperW = 0, PPPrinterPaperH = 0;
  int32_t PPPrinterPPIx = 0, PPPrinterPPIy = 0;
  int32_t PPDeadZoneLeft = 0, PPDeadZoneTop = 0, PPDeadZoneRight = 0, PPDeadZoneBottom = 0;
  float PPPaperWidth = 0, PPPaperHeight = 0;  // inches
};

// Dead zones from the printable area; paper inches from pixels. A printer
// that reports no resolution gives a paper size of 0.
PPPrinterMetrics PPComputePrinterMetrics(const PPPrinterReport& report);

// The view and the page, shared by the placement and the text area.
struct PPViewInputs {
  int32_t clientW = 0, clientH = 0;   // the dialog's client area
  float paperWidth = 0, paperHeight = 0;  // inches
  int32_t screenPPIx = 96, screenPPIy = 96;
};

constexpr int32_t kPPToolbarStrip = 60;  // height of the strip above the page view

// Where the page lies on the canvas for a zoom level, before the two-page
// doubling of the canvas.
struct PPPlacement {
  int32_t PPPreviewX0 = 0, PPPreviewY0 = 0, PPPreviewW = 1, PPPreviewH = 1;
  int32_t PPCanvasW = 1, PPCanvasH = 1;
};

// `sx` and `sy` are the scroll bar width where the view shows that bar for
// the page's canvas (wider or taller than the visible area), else 0.
// Levels outside 1 to 9 are placed as 100 %. An empty client area gives a
// page of at least 1 by 1 pixel.
PPPlacement PPPlacePage(int32_t zoom, const PPViewInputs& view, int32_t sx, int32_t sy);

// Page margins and bands at 100 % on the screen.
struct PPTextAreaInputs {
  PPViewInputs view;
  int32_t scrollBarWidth = 0;  // when the canvas is wider than the view, else 0
  int32_t canvasW = 0, canvasH = 0;  // as the last placement left them
  PPPrinterMetrics printerMetrics;
  float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  float header = 0, footer = 0;  // band heights in force, inches
  int32_t lineHeight = 1;
};

struct PPTextArea {
  int32_t canvasW = 0, canvasH = 0;  // canvas size to set
  int32_t PPTextLeft = 0, PPTextTop = 0, PPTextRight = 0, PPTextBottom = 0;
  int32_t PPMaxTextWidth = 0;
  int32_t PPLinesPerPage = 1;  // at least 1
};

PPTextArea PPComputeTextArea(const PPTextAreaInputs& in);

// A page laid on a drawing target: its rectangle there, the zoom of the paper
// on it, target pixels per inch and per printer pixel, the printer's dead
// zones (printer pixels), the margins and the band heights in force (inches).
struct PPPageOnTarget {
  double x0 = 0, y0 = 0, w = 0, h = 0;
  double z = 1;
  double ppiX = 0, ppiY = 0;
  double rx = 0, ry = 0;
  double deadLeft = 0, deadTop = 0, deadRight = 0, deadBottom = 0;
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  double header = 0, footer = 0;
};

// The edges the page is drawn by, target pixels: the printable area and the
// left and right margins (unrounded), and the text rectangle (rounded).
struct PPPageEdges {
  double printTop = 0, printBottom = 0, printLeft = 0, printRight = 0;
  double marginLeft = 0, marginRight = 0;
  int32_t PPTextLeft = 0, PPTextTop = 0, PPTextRight = 0, PPTextBottom = 0;
};
PPPageEdges PPPageEdgesOf(const PPPageOnTarget& page);
// The printer's dead zones, and its pixels mapped onto the page's pixels per
// inch (in single precision; 0 for a printer that reports no resolution).
void PPMapPrinterOnto(PPPageOnTarget& page, const PPPrinterMetrics& printer);

// A length in inches read from the record (a margin, a band's height, a
// side of a band's image box) as the page geometry uses it: NaN counts as 0,
// and the value is kept within kPPMaxInches either way, far beyond any
// paper, so that every coordinate made from it is a finite number.
constexpr double kPPMaxInches = 1000.0;
double PPUsableInches(float inches);
// The same for a band height in force (PPHeader, PPFooter).
inline float PPBandHeightInForce(float inches) { return static_cast<float>(PPUsableInches(inches)); }

// The zoom factor of the screen fonts: the previewed page over the page at
// 100 %, in single precision; 1 when the paper has no width.
float PPScreenFontScale(int32_t previewW, int32_t screenPPIx, float paperWidth);
