#include "text/plain_words.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "text/hb_handles.h"
#include "text/line_layout.h"

namespace {

constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
constexpr int32_t kBroken = kUnknown + 1;
constexpr int kPairs = kPPPlainCount * kPPPlainCount;

// Words longer than this are measured in pieces of it, as PPWordAdvance does.
constexpr std::size_t kLongWord = 8192;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A run of the word shaped on its own: digits and the other characters go
// in runs of their own, since they flow differently.
std::size_t runEnd(std::string_view word, std::size_t at) {
  const bool digits = isDigit(word[at]);
  std::size_t end = at + 1;
  while (end < word.size() && isDigit(word[end]) == digits) ++end;
  return end;
}

PPPlainScript scriptOf(std::string_view run) {
  for (char c : run)
    if (isLetter(c)) return PPPlainScript::Latin;
  return PPPlainScript::Common;
}

// Of each byte: a digit, a letter, another printable character but the
// blank, or none of them.
enum : uint8_t { kDigit, kLetter, kOther, kNone };
struct Classes {
  uint8_t of[256] = {};
  constexpr Classes() {
    for (int c = 0; c < 256; ++c)
      of[c] = c >= '0' && c <= '9'                             ? kDigit
              : (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? kLetter
              : c >= kPPPlainFirst && c < kPPPlainFirst + kPPPlainCount ? kOther
                                                                        : kNone;
  }
};
constexpr Classes kClasses{};

// The end of the run from `at`, a printable character but the blank, as
// runEnd() ends it in its word (at a blank, a tab or any other character
// that is not printable, or where digits start or stop), and whether it holds
// a letter.
[[gnu::always_inline]] inline std::size_t scanRun(std::string_view text, std::size_t at,
                                                 bool& letter) {
  const uint8_t first = kClasses.of[static_cast<unsigned char>(text[at])];
  const bool digits = first == kDigit;
  letter = first == kLetter;
  std::size_t end = at + 1;
  for (; end < text.size(); ++end) {
    const uint8_t k = kClasses.of[static_cast<unsigned char>(text[end])];
    if (k == kNone || (k == kDigit) != digits) break;
    letter |= k == kLetter;
  }
  return end;
}

constexpr uint8_t kPlainLatin = 1, kPlainCommon = 2, kPlainBoth = kPlainLatin | kPlainCommon;

// The calling thread's storage of shaped words.
struct Shaped {
  std::vector<PPShapedPiece> pieces;
  std::vector<PPShapedGlyph> glyphs;
};
thread_local Shaped shapedHere;

}  // namespace

struct PPPlainWords::Tables {
  PPPlainLookups lookups;
  // Of each character: kPlainLatin and kPlainCommon where it is plain in
  // runs of that script.
  uint8_t flags[kPPPlainCount] = {};
  bool everyPlain = false;  // every character plain in runs of either script
  bool sumsAdvances = false;  // and no pair kerned in either
  hb_codepoint_t glyph[kPPPlainCount] = {};
  int32_t advance[kPPPlainCount] = {};
  std::unique_ptr<std::atomic<int32_t>[]> kerning[kPPPlainScripts];
};

PPPlainWords::PPPlainWords(const PPFace& face, hb_font_t* font) : face_(face), font_(font) {}
PPPlainWords::~PPPlainWords() = default;

inline const PPPlainWords::Tables& PPPlainWords::tables() const {
  if (const Tables* t = ready_.load(std::memory_order_acquire)) return *t;
  std::call_once(made_, [this] {
    auto t = std::make_unique<Tables>();
    t->lookups = PPPlainLookupsOf(face_.hbFace());
    for (int c = 0; c < kPPPlainCount; ++c) {
      // A character the face lacks is shown by a fallback face.
      if (!face_.hasChar(static_cast<char32_t>(kPPPlainFirst + c)) ||
          !hb_font_get_nominal_glyph(font_, kPPPlainFirst + c, &t->glyph[c]))
        t->glyph[c] = 0;
      if (t->glyph[c]) t->advance[c] = hb_font_get_glyph_h_advance(font_, t->glyph[c]);
      if (!t->glyph[c])
        for (auto& plain : t->lookups.plain) plain[c] = false;
      t->flags[c] = static_cast<uint8_t>((t->lookups.plain[0][c] ? kPlainLatin : 0) |
                                         (t->lookups.plain[1][c] ? kPlainCommon : 0));
    }
    t->everyPlain = std::all_of(t->flags, t->flags + kPPPlainCount,
                                [](uint8_t f) { return f == kPlainBoth; });
    t->sumsAdvances = t->everyPlain && !t->lookups.kerns[0] && !t->lookups.kerns[1];
    for (int s = 0; s < kPPPlainScripts; ++s) {
      if (!t->lookups.kerns[s]) continue;
      t->kerning[s].reset(new std::atomic<int32_t>[kPairs]);
      for (int k = 0; k < kPairs; ++k) t->kerning[s][k].store(kUnknown, std::memory_order_relaxed);
    }
    tables_ = std::move(t);
    ready_.store(tables_.get(), std::memory_order_release);
  });
  return *tables_;
}

inline int32_t PPPlainWords::kerning(PPPlainScript script, int first, int second) const {
  const int32_t value = tables_->kerning[static_cast<int>(script)][first * kPPPlainCount + second]
                            .load(std::memory_order_relaxed);
  return value != kUnknown ? value : shapePair(script, first, second);
}

int32_t PPPlainWords::shapePair(PPPlainScript script, int first, int second) const {
  const Tables& t = *tables_;
  std::atomic<int32_t>& known = t.kerning[static_cast<int>(script)][first * kPPPlainCount + second];
  int32_t value = 0;
  static thread_local PPHbBuffer buffer(hb_buffer_create());
  hb_buffer_t* b = buffer.get();
  hb_buffer_clear_contents(b);
  hb_buffer_add(b, static_cast<hb_codepoint_t>(kPPPlainFirst + first), 0);
  hb_buffer_add(b, static_cast<hb_codepoint_t>(kPPPlainFirst + second), 1);
  hb_buffer_set_content_type(b, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_set_direction(b, HB_DIRECTION_LTR);
  hb_buffer_set_script(b, script == PPPlainScript::Latin ? HB_SCRIPT_LATIN : HB_SCRIPT_INVALID);
  hb_buffer_set_language(b, hb_language_get_default());
  hb_shape(font_, b, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, nullptr);
  const bool plain = n == 2 && info[0].codepoint == t.glyph[first] &&
                     info[1].codepoint == t.glyph[second] && pos[0].x_offset == 0 &&
                     pos[0].y_offset == 0 && pos[0].y_advance == 0 && pos[1].x_offset == 0 &&
                     pos[1].y_offset == 0 && pos[1].y_advance == 0 &&
                     pos[1].x_advance == t.advance[second];
  value = plain ? pos[0].x_advance - t.advance[first] : kBroken;
  known.store(value, std::memory_order_relaxed);
  return value;
}

bool PPPlainWords::covers(std::string_view word) const {
  if (word.empty()) return false;
  const Tables& t = tables();
  // Most words are of characters plain in either script.
  uint8_t all = kPlainBoth;
  for (char c : word) {
    const unsigned k = static_cast<unsigned char>(c) - unsigned{kPPPlainFirst};
    if (k >= unsigned{kPPPlainCount}) return false;
    all &= t.flags[k];
  }
  if (all == kPlainBoth) return true;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t end = runEnd(word, at);
    const bool* plain = t.lookups.plain[static_cast<int>(scriptOf(word.substr(at, end - at)))];
    for (std::size_t i = at; i < end; ++i)
      if (!plain[static_cast<unsigned char>(word[i]) - kPPPlainFirst]) return false;
    at = end;
  }
  return true;
}

bool PPPlainWords::coversLine(std::string_view line) const {
  if (!tables().everyPlain) return false;
  // Eight bytes at a time: a byte with its top bit set, one below the blank
  // but the tab, or the delete character is not printable.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = 0x80 * kOnes, kLows = 0x7F * kOnes;
  // The top bit of each byte of x that is zero, and of no other.
  const auto zeros = [](uint64_t x) { return ~(((x & kLows) + kLows) | x) & kTops; };
  std::size_t at = 0;
  for (; at + 8 <= line.size(); at += 8) {
    uint64_t x = 0;
    std::memcpy(&x, line.data() + at, 8);
    // Tabs become blanks; then no byte may have its top bit set, lie below
    // the blank, or be the delete character.
    x += (zeros(x ^ (0x09 * kOnes)) >> 7) * (0x20 - 0x09);
    if (((x - 0x20 * kOnes) | x) & kTops) return false;
    if (zeros(x ^ (0x7F * kOnes))) return false;
  }
  for (; at < line.size(); ++at) {
    const auto u = static_cast<unsigned char>(line[at]);
    if (!((u >= 0x20 && u < 0x7F) || u == '\t')) return false;
  }
  return true;
}

bool PPPlainWords::addAdvance(std::string_view text, int64_t& total) const {
  const Tables& t = *tables_;
  if (t.sumsAdvances) {
    // No character is substituted and no pair kerned: the sum of advances.
    for (char c : text) {
      const unsigned k = static_cast<unsigned char>(c) - unsigned{kPPPlainFirst};
      if (k >= unsigned{kPPPlainCount}) return false;
      total += t.advance[k];
    }
    return true;
  }
  for (std::size_t at = 0; at < text.size();) {
    if (kClasses.of[static_cast<unsigned char>(text[at])] == kNone) return false;
    bool letter = false;
    const std::size_t end = scanRun(text, at, letter);
    const PPPlainScript script = letter ? PPPlainScript::Latin : PPPlainScript::Common;
    const int s = static_cast<int>(script);
    const bool* plain = t.lookups.plain[s];
    // The pairs' kerning of the run's script, null where it kerns none.
    const std::atomic<int32_t>* const kerns = t.lookups.kerns[s] ? t.kerning[s].get() : nullptr;
    int before = -1;
    for (std::size_t i = at; i < end; ++i) {
      const int c = static_cast<unsigned char>(text[i]) - kPPPlainFirst;
      if (!t.everyPlain && !plain[c]) return false;
      total += t.advance[c];
      if (before >= 0 && kerns) {
        int32_t k = kerns[before * kPPPlainCount + c].load(std::memory_order_relaxed);
        if (k == kUnknown) k = shapePair(script, before, c);
        if (k == kBroken) return false;
        total += k;
      }
      before = c;
    }
    at = end;
  }
  return true;
}

bool PPPlainWords::advance(std::string_view word, int64_t& out) const {
  if (word.empty()) return false;
  tables();
  int64_t total = 0;
  for (std::size_t piece = 0; piece < word.size(); piece += kLongWord)
    if (!addAdvance(word.substr(piece, kLongWord), total)) return false;
  out = total;
  return true;
}

bool PPPlainWords::wordAdvances(std::string_view line, std::vector<int64_t>& out) const {
  tables();
  out.clear();
  for (std::size_t at = 0;;) {
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ') ++end;
    const std::string_view word = line.substr(at, end - at);
    int64_t total = 0;
    // A long word in pieces, as advance() measures it.
    for (std::size_t piece = 0; piece < word.size(); piece += kLongWord)
      if (!addAdvance(word.substr(piece, kLongWord), total)) return false;
    out.push_back(total);
    if (end == line.size()) return true;
    at = end + 1;
  }
}

bool PPPlainWords::shape(std::string_view word, PPShapedWord& out) const {
  if (!mayBePlain(word)) return false;
  const Tables& t = tables();
  Shaped& into = shapedHere;
  into.pieces.clear();
  // A huge word's room is given back by the next word.
  if (into.glyphs.size() > 4096 && word.size() <= 4096) std::vector<PPShapedGlyph>().swap(into.glyphs);
  if (into.glyphs.size() < word.size()) into.glyphs.resize(word.size());
  PPShapedGlyph* glyph = into.glyphs.data();
  int64_t total = 0;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t end = runEnd(word, at);
    const PPPlainScript script = scriptOf(word.substr(at, end - at));
    const int s = static_cast<int>(script);
    PPShapedPiece& piece = into.pieces.emplace_back();
    piece.face = &face_;
    piece.begin = static_cast<uint32_t>(at);
    piece.end = static_cast<uint32_t>(end);
    piece.first = static_cast<uint32_t>(at);
    piece.count = static_cast<uint32_t>(end - at);
    int64_t pen = 0;
    for (std::size_t i = at; i < end; ++i) {
      const int c = static_cast<unsigned char>(word[i]) - kPPPlainFirst;
      if (!t.lookups.plain[s][c]) return false;
      if (i > at && t.lookups.kerns[s]) {
        const int c0 = static_cast<unsigned char>(word[i - 1]) - kPPPlainFirst;
        const int32_t k = kerning(script, c0, c);
        if (k == kBroken) return false;
        pen += k;
      }
      glyph[i] = PPShapedGlyph{t.glyph[c], static_cast<uint32_t>(i), pen, 0};
      pen += t.advance[c];
    }
    piece.advance = pen;
    total += pen;
    at = end;
  }
  out.pieces = PPSpan<const PPShapedPiece>(into.pieces.data(), into.pieces.size());
  out.glyphs = into.glyphs.data();
  out.advance = total;
  return true;
}

bool PPPlainWords::layOutLine(std::string_view line, int64_t blank, double points,
                              PPLineLayout& into) const {
  const Tables& t = tables();
  constexpr double kPointsPerTick = 1.0 / kPPTicksPerPoint;
  into.runs.clear();
  into.advance = 0;
  into.rightToLeft = into.plain = false;
  // The glyph arrays are written through pointers, sized for the line and
  // cut to its glyphs after: growing them glyph by glyph costs more.
  const std::size_t n = line.size();
  if (into.glyphs.size() < n) {
    into.glyphs.resize(n);
    into.x.resize(n);
    into.y.resize(n);
    into.clusters.resize(n);
  }
  uint32_t* const glyphs = into.glyphs.data();
  double* const xs = into.x.data();
  double* const ys = into.y.data();
  uint32_t* const clusters = into.clusters.data();
  std::size_t count = 0;
  const int64_t tab = 8 * blank;
  int64_t pen = 0;
  bool plain = true;
  for (std::size_t at = 0; at < n && plain;) {
    const char c = line[at];
    if (c == ' ') {
      pen += blank;
      ++at;
      continue;
    }
    if (c == '\t') {
      if (tab > 0) pen = (pen / tab + 1) * tab;
      ++at;
      continue;
    }
    // A run of a word, as the piece shape() makes of it: words end at blanks
    // and tabs, runs where digits start or stop.
    if (kClasses.of[static_cast<unsigned char>(c)] == kNone) {
      plain = false;
      break;
    }
    bool letter = false;
    const std::size_t end = scanRun(line, at, letter);
    const PPPlainScript script = letter ? PPPlainScript::Latin : PPPlainScript::Common;
    const std::atomic<int32_t>* const kerns =
        t.lookups.kerns[static_cast<int>(script)] ? t.kerning[static_cast<int>(script)].get()
                                                  : nullptr;
    const bool* marked = t.lookups.plain[static_cast<int>(script)];
    PPGlyphRun& run = into.runs.emplace_back();
    run.face = &face_;
    run.points = points;
    run.begin = at;
    run.end = end;
    run.first = count;
    run.count = end - at;
    int64_t x = 0;
    int before = -1;
    for (std::size_t i = at; i < end; ++i) {
      const unsigned k = static_cast<unsigned char>(line[i]) - unsigned{kPPPlainFirst};
      if (!t.everyPlain && !marked[k]) {
        plain = false;
        break;
      }
      if (kerns && before >= 0) {
        int32_t kern =
            kerns[before * kPPPlainCount + static_cast<int>(k)].load(std::memory_order_relaxed);
        if (kern == kUnknown) kern = shapePair(script, before, static_cast<int>(k));
        if (kern == kBroken) {
          plain = false;
          break;
        }
        x += kern;
      }
      glyphs[count] = t.glyph[k];
      xs[count] = static_cast<double>(pen + x) * kPointsPerTick;
      ys[count] = 0.0;
      clusters[count] = static_cast<uint32_t>(i);
      ++count;
      x += t.advance[k];
      before = static_cast<int>(k);
    }
    pen += x;
    at = end;
  }
  into.glyphs.resize(count);
  into.x.resize(count);
  into.y.resize(count);
  into.clusters.resize(count);
  if (!plain) return false;
  into.advance = static_cast<double>(pen) * kPointsPerTick;
  into.plain = true;
  return true;
}
