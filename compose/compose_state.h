// State of one preview run that the drawing side owns: the drawing surface,
// the attached printer, the fonts, the page bitmaps and the page geometry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "compose/bitmap.h"
#include "compose/canvas_view.h"
#include "compose/font.h"
#include "compose/surface.h"
#include "engine/page_geometry.h"
#include "engine/placeholders.h"
#include "images/image_prefetch.h"
#include "printing/printer.h"
#include "printing/printer_attach.h"
#include "text/layout_measure.h"

// The fonts, the printer, then the bitmaps are released in that order (the
// reverse of their order here).
struct PPComposeState {
  PPSurface surface;
  PPBitmapSlot PPBackgroundBitmap, PPHeaderBitmap, PPFooterBitmap;
  std::unique_ptr<PPPrinter> printer;  // the attached printer
  // The paper chosen for a printer in this run.
  PPPaperChoice paperChoice;

  // Nominal sizes, for measuring and printing.
  PPFontSlot PPBodyFont, PPHeaderFont, PPFooterFont;
  // Sizes scaled to the zoom, for the page view.
  PPFontSlot PPBodyScreenFont, PPHeaderScreenFont, PPFooterScreenFont;
  // The body font at its nominal size on the screen at 100 %, as word wrap
  // measures it, and the width it wraps to.
  std::shared_ptr<const PPTextFont> bodyTextFont;
  std::unique_ptr<PPLayoutMeasure> bodyMeasure;
  // A document whose words a font has learnt whole, with their glyphs or
  // their advances only, before the pages were first divided: those of its
  // lines with a blank, or of every line.
  struct LearntWords {
    std::shared_ptr<const PPTextFont> font;
    std::shared_ptr<const std::string> text;
    bool glyphs = false;
    bool everyLine = false;
    // Whether these are the words of `text` in `font`.
    bool of(const PPTextFont* f, const std::shared_ptr<const std::string>& t) const {
      return font && font.get() == f && text == t;
    }
  } learntWords;
  int32_t wrapWidth = 0;

  // The record's pictures being decoded for the next image preparation.
  std::unique_ptr<PPImagePrefetch> imagePrefetch;
  // The fit the pictures were last prepared for, and the widest and the
  // tallest of their natural sizes.
  struct ImageReading {
    QSize fit, largest;
  } imageReading;

  PPCanvasView* pageView = nullptr;  // owned by the dialog
  int32_t PPScreenPPIx = 96, PPScreenPPIy = 96;
  int32_t clientW = 850, clientH = 500;  // the dialog's client area

  PPPlacement placement;  // PPPreviewX0, PPPreviewY0, PPPreviewW, PPPreviewH, canvas
  int32_t PPTextLeft = 0, PPTextTop = 0, PPTextRight = 0, PPTextBottom = 0;
  int32_t PPLineStep = 0;

  // The moment of the page being composed, taken once per composition from
  // `clockSource` (the local clock unless a caller sets another).
  PPClockTexts clock;
  PPClockTexts (*clockSource)() = &PPClockTextsNow;

  // The printer page's own frame and text rectangle, printer pixels, so that
  // printing never leaves printer values in the preview's page state.
  struct PrinterFrame {
    int32_t W = 0, H = 0;
    int32_t PPTextLeft = 0, PPTextTop = 0, PPTextRight = 0, PPTextBottom = 0;
    int32_t PPLineStep = 0;
  } printerFrame;
};
