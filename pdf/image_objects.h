// Images as image XObjects: 8-bit RGB pixels, compressed, with an optional
// 8-bit alpha as a soft mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/object_writer.h"
#include "engine/status.h"

// An image ready to write: its stream entries and encoded bytes.
struct PPPdfImageData {
  uint32_t width = 0, height = 0;
  std::string entries;  // the dictionary's entries other than /Length and /SMask
  std::string data;
  std::string mask;     // the compressed alpha, empty without one
};

// Rows of width * 3 bytes, top row first; `alpha`, if not empty, rows of
// width bytes. PPCheckRgbImage says why such pixels make no image;
// PPPrepareRgbImage fails for the same causes, or when memory runs out.
PPStatus PPCheckRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                         std::string_view alpha);
PPStatus PPPrepareRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                           std::string_view alpha, PPPdfImageData& image);

// The stream entries of such an image's compressed pixels.
std::string PPRgbImageEntries(uint32_t width, uint32_t height);

// Writes the image as `number` and its soft mask, if any, as a new object.
void PPWriteImage(PPObjectWriter& writer, uint32_t number, const PPPdfImageData& image);
