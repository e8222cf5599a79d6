#include "images/image_tone.h"

#include <algorithm>
#include <cstdint>

#include "engine/number_forms.h"

namespace {

constexpr float kToWhite = 0.6f;
constexpr float kRedWeight = 0.299f, kGreenWeight = 0.587f, kBlueWeight = 0.114f;

uint32_t channelByte(double value) {
  return static_cast<uint32_t>(std::clamp(PPRound(value), 0, 255));
}

// Every value the conversion needs depends on one channel byte alone, so it
// is worked out once for each of the 256 bytes; the gray sum adds the same
// double terms in the same order as the formula does.
struct ToneTables {
  uint32_t lightened[256];
  double red[256], green[256], blue[256];

  explicit ToneTables(bool lighten) {
    for (int v = 0; v < 256; ++v) {
      float c = static_cast<float>(v);
      if (lighten) c = static_cast<float>(c + static_cast<double>(kToWhite) * (255.0 - c));
      lightened[v] = channelByte(c);
      red[v] = static_cast<double>(kRedWeight) * c;
      green[v] = static_cast<double>(kGreenWeight) * c;
      blue[v] = static_cast<double>(kBlueWeight) * c;
    }
  }
};

}  // namespace

void PPApplyImageTone(QImage& image, bool lighten, bool gray) {
  if (!lighten && !gray) return;
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  const ToneTables t(lighten);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      uint32_t p = line[x];
      const uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
      if (gray) {
        p = channelByte(t.red[r] + t.green[g] + t.blue[b]) * 0x010101u;
      } else {
        p = t.lightened[r] << 16 | t.lightened[g] << 8 | t.lightened[b];
      }
      line[x] = p | 0xFF000000u;  // the top byte is not used
    }
  }
}
