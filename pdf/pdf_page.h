// One page as the document takes it: its compressed content and the fonts
// and images the content names. Pages are independent of one another and
// of the document, so that they can be built on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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

// The glyphs of one face a page shows.
struct PPPdfFaceUse {
  const PPFace* face = nullptr;
  // Each glyph and the characters (UTF-8) it shows, as first seen on the
  // page; empty for a glyph that shares its characters with another one.
  std::unordered_map<uint32_t, std::string> text;
};

struct PPPdfPage {
  double width = 0, height = 0;  // the media box, points
  std::string content;           // the content stream, compressed
  std::vector<PPPdfFaceUse> faces;  // the content's /F1, /F2 ... in that order
  std::vector<PPPdfImageId> images;  // the content's /Im<id>, ascending
  std::string error;  // the first thing the page could not show, if any
};
