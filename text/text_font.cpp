/*
 * Shapes and measures words of one face at one size, trying the cheapest source first: the
 * plain-word tables, then a reader in use for this font, then the word cache, and last shaping,
 * whose result is cached. Choosing a face for a character or cluster asks the fallbacks and
 * remembers the answer in a map. lock_ guards those maps; the word cache and the one shaping
 * buffer are used here without a lock.
 */
#include "text/text_font.h"

#include <algorithm>
#include <cmath>

#include "text/word_cache.h"
#include "text/word_reader.h"
#include "text/word_shaping.h"

namespace {

constexpr double kMinPoints = 0.5;
constexpr double kMaxPoints = 1000.0;

// NaN and infinities become 10 points, as a clamp would let NaN through. The upper bound keeps the
// scale well within an int: 1000 points are 65,536,000 ticks.
double clampedPoints(double points) {
  if (!std::isfinite(points)) return 10.0;
  return std::clamp(points, kMinPoints, kMaxPoints);
}

hb_font_t* fontAt(const PPFace& face, int scale) {
  hb_font_t* font = hb_font_create(face.hbFace());
  hb_font_set_scale(font, scale, scale);
  hb_font_make_immutable(font);
  return font;
}

}  // namespace

// Members are initialised in the order the class declares them, so main_ must stay declared after
// face_ and scale_, and plain_ after main_.
PPTextFont::PPTextFont(std::string_view faceName, int32_t style, double points)
    : choice_(PPSharedFaceChoice(faceName, style)),
      face_(choice_->face),
      points_(clampedPoints(points)),
      scale_(static_cast<int>(std::llround(points_ * kPPTicksPerPoint))),
      main_(fontAt(*face_, scale_)),
      buffer_(hb_buffer_create()),
      words_(std::make_unique<PPWordCache>()),
      plain_(*face_, main_) {
  // A face without a blank gets one of a quarter em: 196,608 ticks, or 3 points, at 12 points.
  hb_codepoint_t space = 0;
  if (hb_font_get_nominal_glyph(main_, ' ', &space))
    blank_ = hb_font_get_glyph_h_advance(main_, space);
  else
    blank_ = scale_ / 4;
  missing_ = hb_font_get_glyph_h_advance(main_, 0);
  hb_font_extents_t e{};
  hb_font_get_h_extents(main_, &e);
  const double k = 1.0 / kPPTicksPerPoint;
  metrics_ = {e.ascender * k, -e.descender * k, e.line_gap * k};
}

PPTextFont::~PPTextFont() {
  for (auto& [face, font] : sized_) hb_font_destroy(font);
  hb_font_destroy(main_);
  hb_buffer_destroy(buffer_);
}

hb_font_t* PPTextFont::sized(const PPFace& face) const {
  if (&face == face_) return main_;
  // Held while the font is made, so that two threads cannot both make one for the same face;
  // emplace would drop the second undestroyed.
  std::lock_guard<std::mutex> hold(lock_);
  auto found = sized_.find(&face);
  if (found != sized_.end()) return found->second;
  hb_font_t* font = fontAt(face, scale_);
  sized_.emplace(&face, font);
  return font;
}

PPFaceMetrics PPTextFont::metrics() const { return metrics_; }

const PPFace& PPTextFont::faceFor(char32_t code) const {
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = fallbackOf_.find(code);
    if (found != fallbackOf_.end()) return *found->second;
  }
  const PPFace* face = face_;
  if (auto where = choice_->fallbacks.faceFor(code)) {
    const PPFace& other = PPFaceOf(*where);
    if (other.hasChar(code)) face = &other;
  }
  // The search ran unlocked, so another thread may have stored the character already; emplace then
  // leaves that entry. The main face is stored too, which saves a repeated search.
  std::lock_guard<std::mutex> hold(lock_);
  fallbackOf_.emplace(code, face);
  return *face;
}

namespace {

bool coversCluster(const PPFace& face, const char32_t* codes, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k)
    if (!PPIgnorableInCluster(codes[k]) && !face.hasChar(codes[k])) return false;
  return true;
}

}  // namespace

// Needs at least one character, as codes[0] is read.
const PPFace& PPTextFont::faceForCluster(const char32_t* codes, std::size_t count) const {
  const std::u32string key(codes, count);
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = clusterFaceOf_.find(key);
    if (found != clusterFaceOf_.end()) return *found->second;
  }
  bool emoji = PPShowsAsEmoji(codes[0]), text = false;
  for (char32_t c : key) {
    if (c == 0xFE0F) emoji = true;
    if (c == 0xFE0E) text = true;
  }
  // A text selector wins over an emoji one, in whichever order they come.
  emoji = emoji && !text;
  auto fallback = [&](PPFaceKind kind) -> const PPFace* {
    const auto where = choice_->fallbacks.faceFor(codes, count, kind);
    if (!where) return nullptr;
    const PPFace& other = PPFaceOf(*where);
    return coversCluster(other, codes, count) ? &other : nullptr;
  };
  const PPFace* face = emoji ? fallback(PPFaceKind::Colour) : nullptr;
  if (!face && coversCluster(*face_, codes, count)) face = face_;
  if (!face) face = fallback(text ? PPFaceKind::Outline : PPFaceKind::Any);
  // faceFor() takes lock_ itself, so it has to be called before the lock below. It prefers a
  // fallback, hence the main face is asked first.
  if (!face) face = face_->hasChar(codes[0]) ? face_ : &faceFor(codes[0]);
  std::lock_guard<std::mutex> hold(lock_);
  clusterFaceOf_.emplace(key, face);
  return *face;
}

void PPTextFont::prefetchWords(std::string_view line) const {
  if (plain_.coversLine(line)) return;  // no word of it is looked up
  constexpr std::size_t kAhead = 64;
  uint64_t hashes[kAhead];
  uint32_t lengths[kAhead];
  std::size_t n = 0;
  for (std::size_t at = 0; at < line.size() && n < kAhead;) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view word = line.substr(at, end - at);
    // Plain words do not count towards the 64.
    if (plain_.covers(word)) {
      at = end;
      continue;
    }
    hashes[n] = PPWordCache::hashOf(word);
    lengths[n] = static_cast<uint32_t>(end - at);
    words_->prefetchSlot(hashes[n++]);
    at = end;
  }
  // A second pass, since an entry's address is read from its slot: asked for at once, it would
  // wait for the slot's memory.
  for (std::size_t i = 0; i < n; ++i) words_->prefetchEntry(lengths[i], hashes[i]);
}

std::size_t PPTextFont::cachedWords() const { return words_->size(); }

PPShapedWord PPTextFont::shape(std::string_view word) const {
  PPShapedWord plain;
  if (plain_.shape(word, plain)) return plain;
  if (PPWordReader* reader = PPWordReader::inUseFor(*this)) return reader->cachedShape(word);
  PPShapedWord found;
  // A word cached by its advance alone is not found here; it is shaped again and its glyphs are
  // added.
  if (words_->find(word, PPWordCache::hashOf(word), found)) {
    hits_.fetch_add(1, std::memory_order_relaxed);
    return found;
  }
  return words_->insert(word, PPShapeWord(*this, word, buffer_));
}

int64_t PPTextFont::advance(std::string_view word) const {
  int64_t plain = 0;
  if (plain_.advance(word, plain)) return plain;
  if (PPWordReader* reader = PPWordReader::inUseFor(*this)) return reader->cachedAdvance(word);
  int64_t found = 0;
  if (words_->findAdvance(word, found)) {
    hits_.fetch_add(1, std::memory_order_relaxed);
    return found;
  }
  const int64_t shaped = PPWordAdvance(*this, word, buffer_);
  words_->insertAdvance(word, PPWordCache::hashOf(word), shaped);
  return shaped;
}
