#include "compose/run_warmup.h"

#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "compose/font.h"
#include "compose/page_pictures.h"
#include "engine/line_breaks.h"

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
  const PPRecordPictures files = PPRecordPicturesOf(s);
  return {std::string(files.background), std::string(files.footer), std::string(files.header)};
}

// Documents from this size have their words shaped ahead, blocks of about
// this many bytes of whole lines to a task.
constexpr std::size_t kWarmWordsFrom = std::size_t{1} << 18;
constexpr std::size_t kWordsBlockBytes = std::size_t{1} << 16;

}  // namespace

PPRunWarmup::PPRunWarmup(const PPEngineState& engine, PPComposeState& draw)
    : faces_(recordFaces(engine.settings)), draw_(draw) {
  draw.imagePrefetch = std::make_unique<PPImagePrefetch>(
      recordPictures(engine.settings), draw.PPScreenPPIx, draw.PPScreenPPIy,
      PPImageFit(engine, draw));

  // Word wrap measures every word of the document, and a quiet run draws
  // them all; a small document is left to that.
  const PPSettings& s = engine.settings;
  const bool quiet = s.PPQuietMode == 1 || s.PPQuietMode == 2;
  std::shared_ptr<const std::string> text = engine.PPDocText.shared();
  const PPLineEnds ends = engine.PPDocText.lineEnds();
  if (!(s.PPWordWrap || quiet) || text->size() < kWarmWordsFrom) return;
  const std::string name(PPReadText(s.PPBodyFontName));
  const double points = s.PPBodyFontSize;
  const int32_t style = s.PPBodyFontStyle;
  // Only a head start: without a thread to spare, or where it fails, the
  // words are shaped when they are first needed.
  try {
    words_ = std::thread([this, text = std::move(text), ends, name, points, style, quiet] {
      try {
        std::shared_ptr<const PPTextFont> font = PPTextFontOf(name, points, style);
        const std::vector<std::string_view> blocks = PPLineBlocks(*text, kWordsBlockBytes, ends);
        // A quiet run draws the lines without a blank too, which word wrap
        // never measures.
        font->learnBlockWords(blocks.size(), [&](std::size_t i) { return blocks[i]; }, quiet,
                              quiet);
        learnt_ = PPComposeState::LearntWords{std::move(font), text, quiet, quiet};
      } catch (...) {
      }
    });
  } catch (const std::system_error&) {
  }
}

PPRunWarmup::~PPRunWarmup() { finishWords(); }

void PPRunWarmup::finishWords() {
  if (!words_.joinable()) return;
  words_.join();
  if (learnt_.font) draw_.learntWords = std::move(learnt_);
}
