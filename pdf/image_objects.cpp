/*
 * Turns raw RGB pixels and an optional alpha into PDF image objects, in two steps. Preparing
 * checks the sizes and compresses both parts in memory, without a writer; writing then puts them
 * out as numbered objects, the mask as one of its own that the image refers to.
 */
#include "pdf/image_objects.h"

#include <new>

#include "pdf/deflate.h"
#include "pdf/pdf_syntax.h"

namespace {

void appendSize(std::string& out, uint32_t width, uint32_t height) {
  out += "/Type/XObject/Subtype/Image/Width ";
  PPAppendInteger(out, width);
  out += "/Height ";
  PPAppendInteger(out, height);
}

}  // namespace

std::string PPRgbImageEntries(uint32_t width, uint32_t height) {
  std::string entries;
  appendSize(entries, width, height);
  entries += "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/FlateDecode";
  return entries;
}

PPStatus PPCheckRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                         std::string_view alpha) {
  // Widened before the product: 65536 by 65536 would be 0 in 32 bits and pass for an empty image.
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0) return PPStatus::failure("the image has no pixels");
  // A 2 by 2 image takes 12 bytes of colour and 4 of alpha.
  if (rgb.size() != pixels * 3) {
    return PPStatus::failure("the image's pixels do not fill its width and height");
  }
  if (!alpha.empty() && alpha.size() != pixels) {
    return PPStatus::failure("the image's alpha does not fill its width and height");
  }
  return {};
}

PPStatus PPPrepareRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                           std::string_view alpha, PPPdfImageData& image) {
  if (PPStatus status = PPCheckRgbImage(width, height, rgb, alpha); !status.ok()) return status;
  image = PPPdfImageData{};
  try {
    image.width = width;
    image.height = height;
    image.entries = PPRgbImageEntries(width, height);
    image.data = PPDeflate(rgb);
    if (!alpha.empty()) image.mask = PPDeflate(alpha);
  } catch (const std::bad_alloc&) {
    // Drops what was already compressed, so running out of memory leaves an empty image, not
    // colour without its mask.
    image = PPPdfImageData{};
    return PPStatus::failure("not enough memory to compress an image of " +
                             std::to_string(width) + " by " + std::to_string(height) + " pixels");
  }
  return {};
}

void PPWriteImage(PPObjectWriter& writer, uint32_t number, const PPPdfImageData& image) {
  std::string entries = image.entries;
  if (!image.mask.empty()) {
    // The mask is written whole before the image starts, as the bytes of two objects must not mix
    // in the sink.
    const uint32_t mask = writer.reserve();
    std::string maskEntries;
    appendSize(maskEntries, image.width, image.height);
    maskEntries += "/ColorSpace/DeviceGray/BitsPerComponent 8/Filter/FlateDecode";
    writer.stream(mask, maskEntries, image.mask);
    entries += "/SMask ";
    PPAppendReference(entries, mask);
  }
  writer.stream(number, entries, image.data);
}
