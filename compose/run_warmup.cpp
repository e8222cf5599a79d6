#include "compose/run_warmup.h"

#include <memory>

#include "compose/font.h"
#include "compose/image_preparation.h"

namespace {

std::vector<std::pair<std::string, int32_t>> recordFaces(const PPSettings& s) {
  const PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  constexpr int32_t kShaped = PPFontBold | PPFontItalic;  // the styles that choose a face
  return {{std::string(PPReadText(s.PPBodyFontName)), s.PPBodyFontStyle & kShaped},
          {std::string(PPReadText(header.FontName)), header.FontStyle & kShaped},
          {std::string(PPReadText(footer.FontName)), footer.FontStyle & kShaped}};
}

// In the order the image preparation takes them.
std::vector<std::string> recordPictures(const PPSettings& s) {
  return {std::string(PPReadText(s.PPBGImageFile)),
          std::string(PPReadText(PPFooterBand(s).Image)),
          std::string(PPReadText(PPHeaderBand(s).Image))};
}

}  // namespace

PPRunWarmup::PPRunWarmup(const PPEngineState& engine, PPComposeState& draw)
    : faces_(recordFaces(engine.settings)) {
  draw.imagePrefetch = std::make_unique<PPImagePrefetch>(
      recordPictures(engine.settings), draw.PPScreenPPIx, draw.PPScreenPPIy,
      PPImageFit(engine, draw));
}
