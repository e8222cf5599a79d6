// One page as the composer draws it, computed once per page by the builder of
// its kind (the preview page or the printer page): where it lies, its scale,
// its edges and text rectangle, the fonts, the image boxes, and the few
// things that set the two kinds apart.
#pragma once

#include <QRectF>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compose/bitmap.h"
#include "compose/font.h"
#include "compose/page_parts.h"
#include "engine/engine_state.h"
#include "engine/page_geometry.h"
#include "engine/pagination.h"
#include "engine/placeholders.h"
#include "engine/text_measure.h"
#include "text/text_font.h"

// A bitmap stretched onto the page, with its destination.
struct PPPageImage {
  const PPBitmap* bitmap = nullptr;  // null: none drawn
  QRectF dest;
};

struct PPPageFrame {
  const PPSettings* record = nullptr;
  // Origin, size and scale, margins and bands in force; and the edges and
  // text rectangle they give.
  PPPageOnTarget page;
  PPPageEdges edges;
  PPTitleLines titles{0, 0, 0};  // left and right margins, centre line
  PPTitleContext context;        // what the titles stand for

  // The body: the current page's lines of `text`, one every `lineStep`.
  const PPLineStore* text = nullptr;
  PPPageLines lines;
  // The document the lines are pieces of, as held, and where its lines
  // end: for the source line of a piece.
  std::string_view document;
  PPLineEnds documentEnds = PPLineEnds::kCrLf;
  long long perPage = 1;
  int32_t pageNumber = 1;
  int32_t lineStep = 0;

  // Fonts. Without `bodyFont` the composer makes one from the body face,
  // size and style for the page.
  const PPFont* headerFont = nullptr;
  const PPFont* footerFont = nullptr;
  const PPFont* bodyFont = nullptr;
  std::string_view bodyFace;
  // What word wrap measured the lines with, at 100 %, and the width it
  // wrapped to; the fit of the page's body font asks it.
  const PPTextMeasure* wrapMeasure = nullptr;
  const PPTextFont* wrapFont = nullptr;  // the font it measures in
  int32_t wrapWidth = 0;
  float bodySize = 0;
  int32_t bodyStyle = 0;

  // Band images and where their centre title and titles stand.
  PPPageImage headerImage, footerImage, background;
  double headerCentreTop = 0;

  // What sets the page kinds apart.
  struct Kind {
    // A band image at natural size: target pixels per image pixel.
    double naturalX = 1, naturalY = 1;
    bool fitInSingle = false;       // a fitted image's size in single precision
    bool headerImageShort = false;  // a fitted header image one pixel short, as the footer's
    bool sheet = false;             // paper with its shadow under the page
    bool backgroundHalftone = false;
    bool stepWithinRoom = false;    // the line step lowered until the page's lines fit
    bool fitBody = false;           // the body font shrunk until the widest line fits
    bool guidePen = false;          // guides in a width 2 dash-dot-dot pen, left in force
    bool textBox = false;           // the text rectangle outlined with the guides
    bool guidesBeforeBody = false;
  } kind;
};

// A frame for page `page` of the engine's document with what both kinds
// share: the record, the margins and bands in force, the body's lines and
// font face.
PPPageFrame PPStartFrame(const PPEngineState& engine, int32_t page);

// Completes a frame whose page and kind the builder has set: edges, text
// rectangle, title lines and what they stand for, line step and the band
// images' boxes.
void PPFinishFrame(PPPageFrame& frame, const PPEngineState& engine, const PPComposeState& draw);
