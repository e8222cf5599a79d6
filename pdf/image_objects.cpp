#include "pdf/image_objects.h"

#include "pdf/deflate.h"
#include "pdf/pdf_syntax.h"

namespace {

void appendSize(std::string& out, uint32_t width, uint32_t height) {
  out += "/Type/XObject/Subtype/Image/Width ";
  PPAppendInteger(out, width);
  out += "/Height ";
  PPAppendInteger(out, height);
}

bool isFrameHeader(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

PPStatus PPCheckRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                            std::string_view alpha) {
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0) return PPStatus::failure("the image has no pixels");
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
  image.width = width;
  image.height = height;
  appendSize(image.entries, width, height);
  image.entries += "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/FlateDecode";
  image.data = PPDeflate(rgb);
  if (!alpha.empty()) image.mask = PPDeflate(alpha);
  return {};
}

PPStatus PPPrepareJpegImage(std::string jpeg, PPPdfImageData& image) {
  const auto byte = [&jpeg](std::size_t at) { return static_cast<uint8_t>(jpeg[at]); };
  if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) {
    return PPStatus::failure("the image is not a JPEG file");
  }
  bool adobe = false;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    if (byte(at) != 0xFF) break;
    const uint8_t marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // no frame header before the scan
    const std::size_t length = static_cast<std::size_t>(byte(at + 2) << 8 | byte(at + 3));
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    if (marker == 0xEE && length >= 7 && jpeg.compare(at + 4, 5, "Adobe") == 0) adobe = true;
    if (isFrameHeader(marker) && length >= 8) {
      const uint32_t height = static_cast<uint32_t>(byte(at + 5) << 8 | byte(at + 6));
      const uint32_t width = static_cast<uint32_t>(byte(at + 7) << 8 | byte(at + 8));
      const unsigned components = byte(at + 9);
      if (width == 0 || height == 0 || byte(at + 4) != 8) break;
      const char* space = components == 1   ? "/DeviceGray"
                          : components == 3 ? "/DeviceRGB"
                          : components == 4 ? "/DeviceCMYK"
                                            : nullptr;
      if (space == nullptr) break;
      image = PPPdfImageData{};
      image.width = width;
      image.height = height;
      appendSize(image.entries, width, height);
      image.entries += "/ColorSpace";
      image.entries += space;
      image.entries += "/BitsPerComponent 8/Filter/DCTDecode";
      // CMYK files written with the Adobe marker hold inverted values.
      if (components == 4 && adobe) image.entries += "/Decode[1 0 1 0 1 0 1 0]";
      image.data = std::move(jpeg);
      return {};
    }
    at += 2 + length;
  }
  return PPStatus::failure("the JPEG file has no readable 8-bit frame header");
}

void PPWriteImage(PPObjectWriter& writer, uint32_t number, const PPPdfImageData& image) {
  std::string entries = image.entries;
  if (!image.mask.empty()) {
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
