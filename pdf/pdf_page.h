// One page as the document takes it: its compressed content and the fonts
// and images the content names. Pages are independent of one another and
// of the document, so that they can be built on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/status.h"
#include "text/face.h"

// An image registered with a document.
using PPPdfImageId = uint32_t;
// A finished page kept by a document as a form, to be shown on sheets.
using PPPdfFormId = uint32_t;

// A transformation of PDF space, x' = a x + c y + e, y' = b x + d y + f.
struct PPPdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// A form drawn on a sheet through its matrix.
struct PPPdfFormPlacement {
  PPPdfFormId form = 0;
  PPPdfMatrix matrix;
};

// The glyphs of one face a page shows, each once, with the characters
// (UTF-8) it shows as first seen on the page; empty for a glyph that shares
// its characters with another one. Flat, so that a page's glyphs cost a few
// blocks of memory however many there are.
struct PPPdfFaceUse {
  struct Glyph {
    uint32_t id = 0;
    uint32_t at = 0, length = 0;  // its characters in `chars`
  };
  const PPFace* face = nullptr;
  std::vector<Glyph> glyphs;  // in the order first seen
  std::string chars;

  std::string_view textOf(const Glyph& g) const { return {chars.data() + g.at, g.length}; }
  // The characters of the glyph; empty when the page does not show it.
  std::string_view text(uint32_t id) const {
    for (const Glyph& g : glyphs)
      if (g.id == id) return textOf(g);
    return {};
  }
};

struct PPPdfPage {
  double width = 0, height = 0;  // the media box, points
  std::string content;           // the content stream, compressed
  std::vector<PPPdfFaceUse> faces;  // the content's /F1, /F2 ... in that order
  std::vector<PPPdfImageId> images;  // the content's /Im<id>, ascending
  PPStatus status;  // the first thing the page could not show, if any
};
