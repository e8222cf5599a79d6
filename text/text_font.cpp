#include "text/text_font.h"

#include <algorithm>
#include <cmath>

#include "text/word_cache.h"
#include "text/word_shaping.h"

namespace {

constexpr double kMinPoints = 0.5;
constexpr double kMaxPoints = 1000.0;

double clampedPoints(double points) {
  if (!std::isfinite(points)) return 10.0;
  return std::clamp(points, kMinPoints, kMaxPoints);
}

}  // namespace

PPTextFont::PPTextFont(std::string_view faceName, int32_t style, double points)
    : face_(&PPFaceOf(PPMatchFace(faceName, style))),
      points_(clampedPoints(points)),
      scale_(static_cast<int>(std::llround(points_ * kPPTicksPerPoint))),
      fallbacks_(faceName, style),
      buffer_(hb_buffer_create()),
      words_(std::make_unique<PPWordCache>()) {
  hb_font_t* font = sized(*face_);
  hb_codepoint_t space = 0;
  if (hb_font_get_nominal_glyph(font, ' ', &space))
    blank_ = hb_font_get_glyph_h_advance(font, space);
  else
    blank_ = scale_ / 4;
  missing_ = hb_font_get_glyph_h_advance(font, 0);
}

PPTextFont::~PPTextFont() {
  for (auto& [face, font] : sized_) hb_font_destroy(font);
  hb_buffer_destroy(buffer_);
}

hb_font_t* PPTextFont::sized(const PPFace& face) const {
  auto found = sized_.find(&face);
  if (found != sized_.end()) return found->second;
  hb_font_t* font = hb_font_create(face.hbFace());
  hb_font_set_scale(font, scale_, scale_);
  hb_font_make_immutable(font);
  sized_.emplace(&face, font);
  return font;
}

PPFaceMetrics PPTextFont::metrics() const {
  hb_font_extents_t e{};
  hb_font_get_h_extents(sized(*face_), &e);
  const double k = 1.0 / kPPTicksPerPoint;
  return {e.ascender * k, -e.descender * k, e.line_gap * k};
}

const PPFace& PPTextFont::faceFor(char32_t code) const {
  auto found = fallbackOf_.find(code);
  if (found != fallbackOf_.end()) return *found->second;
  const PPFace* face = face_;
  if (auto where = fallbacks_.faceFor(code)) {
    const PPFace& other = PPFaceOf(*where);
    if (other.hasChar(code)) face = &other;
  }
  fallbackOf_.emplace(code, face);
  return *face;
}

std::size_t PPTextFont::cachedWords() const { return words_->size(); }

const PPShapedWord& PPTextFont::shape(std::string_view word) const {
  if (const PPShapedWord* found = words_->find(word)) {
    ++hits_;
    return *found;
  }
  return words_->insert(word, PPShapeWord(*this, word, buffer_));
}

int64_t PPTextFont::advance(std::string_view word) const {
  int64_t found = 0;
  if (words_->findAdvance(word, found)) {
    ++hits_;
    return found;
  }
  return words_->insert(word, PPShapeWord(*this, word, buffer_)).advance;
}
