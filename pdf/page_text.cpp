// Text lines of a page: consecutive lines in one text object, each placed
// from the one before, glyphs in their face's codes, positions adjusted only
// where the layout departs from the advances.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pdf/face_widths.h"
#include "pdf/page_content.h"
#include "pdf/pdf_syntax.h"
#include "text/utf8_decode.h"

namespace {

// What follows the backslash of each byte a literal string needs one for:
// those that would end it, and a carriage return, read as a line end.
struct Escapes {
  char of[256] = {};
  constexpr Escapes() {
    of[static_cast<unsigned char>('(')] = '(';
    of[static_cast<unsigned char>(')')] = ')';
    of[static_cast<unsigned char>('\\')] = '\\';
    of[static_cast<unsigned char>('\r')] = 'r';
  }
};
constexpr Escapes kEscapes{};

// A text-showing operator written straight into the content: a plain Tj
// of one string, which becomes a TJ array (its opening bracket put in
// front) once an adjustment or a second string comes.
class ShowText {
 public:
  explicit ShowText(std::string& out) : out_(out) {}

  void adjust(double thousandths) {
    closeString();
    begin();
    toArray();
    if (out_.back() != ')' && out_.back() != '[') out_ += ' ';
    PPAppendNumber(out_, thousandths, 1);
  }
  // Inlined where the writer's loops call it: a call for each glyph would
  // cost them a tenth.
  [[gnu::always_inline]] void glyph(uint32_t id) {
    if (!inString_) openString();
    if (held_ + 4 > sizeof bytes_) spill();
    // Counted here: a byte stored may be any member to the compiler.
    std::size_t held = held_;
    putCode(id, shortCodes_, held);
    held_ = held;
  }
  // The codes of the font the glyphs that follow are in.
  void setShortCodes(bool shortCodes) { shortCodes_ = shortCodes; }

  // The glyphs [at, count) of a run while each is where the pen is (within
  // `nearlyThere` of `x` + its place), the pen moved by each one's advance
  // (in 1000ths of the em, `advance` of `known` glyphs) at `size`, as
  // glyph() would write them one by one; the index of the first that is
  // elsewhere, or `count`. Its state held here: the bytes stored could be
  // any member to the compiler.
  std::size_t glyphsAtPen(const uint32_t* ids, const double* places, std::size_t at,
                          std::size_t count, double x, double nearlyThere, double size,
                          const double* advance, std::size_t known, double& pen) {
    if (at >= count || !(std::fabs(pen - (x + places[at])) < nearlyThere)) return at;
    if (!inString_) openString();
    const bool shortCodes = shortCodes_;
    std::size_t held = held_;
    for (; at < count; ++at) {
      if (!(std::fabs(pen - (x + places[at])) < nearlyThere)) break;
      if (held + 4 > sizeof bytes_) {
        held_ = held;
        spill();
        held = 0;
      }
      const uint32_t id = ids[at];
      putCode(id, shortCodes, held);
      pen += (id < known ? advance[id] : 0.0) * size / 1000;
    }
    held_ = held;
    return at;
  }
  void flush() {
    closeString();
    if (!pending_) return;
    out_ += array_ ? "]TJ\n" : "Tj\n";
    pending_ = array_ = false;
    strings_ = 0;
  }

 private:
  // The glyph's code: two bytes of its id, or its short code (a glyph
  // beyond a face of short codes is written as the missing glyph).
  [[gnu::always_inline]] void putCode(uint32_t id, bool shortCodes, std::size_t& held) {
    if (!shortCodes) {
      put(static_cast<unsigned char>(id >> 8), held);
      put(static_cast<unsigned char>(id & 0xFF), held);
    } else if (id < 0x80 || id >= kPPShortCodeGlyphs) {
      put(id < 0x80 ? static_cast<unsigned char>(id) : 0, held);
    } else {
      put(static_cast<unsigned char>(0x80 | id >> 8), held);
      put(static_cast<unsigned char>(id & 0xFF), held);
    }
  }
  // The string's bytes are held here until it closes, escaped.
  [[gnu::always_inline]] void put(unsigned char c, std::size_t& held) {
    if (const char escaped = kEscapes.of[c]) {
      bytes_[held++] = '\\';
      bytes_[held++] = escaped;
    } else {
      bytes_[held++] = static_cast<char>(c);
    }
  }
  void openString() {
    begin();
    if (strings_ > 0) toArray();
    out_ += '(';
    inString_ = true;
    ++strings_;
  }
  void spill() {
    out_.append(bytes_, held_);
    held_ = 0;
  }
  void begin() {
    if (pending_) return;
    pending_ = true;
    start_ = out_.size();
  }
  void toArray() {
    if (array_) return;
    out_.insert(start_, 1, '[');
    array_ = true;
  }
  void closeString() {
    if (!inString_) return;
    spill();
    out_ += ')';
    inString_ = false;
  }

  std::string& out_;
  std::size_t start_ = 0;  // where the operand begins in out_, while pending
  char bytes_[512];
  std::size_t held_ = 0;
  int strings_ = 0;
  bool pending_ = false, array_ = false, inString_ = false, shortCodes_ = false;
};

// PPRoundTo(value, decimals) for the decimals used here, without the
// library call: the scaled value rounded half away from zero, then divided.
template <int decimals>
[[gnu::always_inline]] inline double roundTo(double value) {
  constexpr double scale = decimals == 1 ? 10.0 : 1000.0;
  static_assert(decimals == 1 || decimals == 3, "another scale");
  const double scaled = value * scale;
  if (!(std::fabs(scaled) < 4.0e15)) return std::round(scaled) / scale;
  const double whole = static_cast<double>(static_cast<int64_t>(scaled));  // towards zero
  const double away = std::fabs(scaled - whole) >= 0.5 ? 1.0 : 0.0;
  return std::copysign(std::fabs(whole) + away, scaled) / scale;
}

// How many blanks stand between two runs drawn one after the other, in
// logical order; 0 when anything else does.
std::size_t blanksBetween(const PPGlyphRun& before, const PPGlyphRun& run, std::string_view line) {
  constexpr std::size_t kMostBlanks = 64;
  if (before.end >= run.begin || run.begin > line.size() || run.begin - before.end > kMostBlanks)
    return 0;
  for (std::size_t i = before.end; i < run.begin; ++i)
    if (line[i] != ' ') return 0;
  return run.begin - before.end;
}

// Whether the character at `at` is a space of some width, which a face may
// show with its blank glyph; the characters hidden as that glyph without an
// advance (a soft hyphen, joiners, direction marks) are not.
bool spaceAt(std::string_view line, std::size_t at) {
  if (at >= line.size()) return false;
  const char32_t c = PPDecodeUtf8(line, at).code;
  return c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

struct PPPageContent::TextLine {
  TextLine(const PPLineLayout& laidOut, std::string_view text, double start, double baseline,
           std::string& out)
      : layout(laidOut), line(text), x(start), baselineY(baseline), show(out) {
    for (const PPGlyphRun& run : layout.runs) leftToRight = leftToRight && !run.rightToLeft;
  }

  void setSize(double runPoints) {
    points = runPoints;
    size = roundTo<3>(points);
    nearlyThere = size * 4e-5;
  }

  // An adjustment of the pen to the glyph's place, where it needs one.
  void adjustTo(double target) {
    // An adjustment rounds to zero below half a tenth, as most do; a glyph
    // well within that of its place, as most are, needs no division.
    const double off =
        std::fabs(pen - target) < nearlyThere ? 0 : (pen - target) * 1000 / size;
    if (std::fabs(off * 10) < 0.5) return;
    const double adjustment = roundTo<1>(off);
    if (adjustment == 0) return;
    show.adjust(adjustment);
    pen -= adjustment * size / 1000;
  }

  const PPLineLayout& layout;
  std::string_view line;
  double x, baselineY;
  ShowText show;
  // Blanks become glyphs only where the runs follow each other left to right.
  bool leftToRight = true;
  bool begun = false, placed = false;
  double pen = 0;  // where the next glyph goes without an adjustment, once placed
  const PPGlyphRun* before = nullptr;  // the run written last, in the font and size in use
  double points = -1, size = 0;        // the last run's size and that rounded
  // Offsets (points) that round to no adjustment at the size whatever the
  // arithmetic's last bits: below 0.4 of the half tenth of a thousandth.
  double nearlyThere = 0;
};

inline PPPageContent::Face& PPPageContent::met(const PPFace& face) {
  for (Face& known : faces_)
    if (known.face == &face) return known;
  faces_.push_back(Face{&face, PPPdfWidthsOf(face).embeddable, -1});
  return faces_.back();
}

bool PPPageContent::embeds(const PPFace& face) { return met(face).embeds; }

void PPPageContent::addFont(Face& face) {
  face.font = static_cast<int>(fonts_.size());
  fonts_.push_back(Font{PPPdfFaceUse{face.face, {}, {}}, &PPPdfWidthsOf(*face.face), {}});
}

inline int PPPageContent::fontIndex(const PPFace& face) {
  Face& known = met(face);
  if (known.embeds && known.font < 0) addFont(known);
  return known.font;
}

void PPPageContent::refuse(const PPFace& face) {
  if (status_.ok())
    status_ = PPStatus::failure("the face " + face.where().file +
                                " has neither TrueType nor CFF outlines and cannot be embedded");
}

// Characters of one to three bytes packed with their count; 0 for others.
inline uint32_t packedChars(std::string_view chars) {
  if (chars.empty() || chars.size() > 3) return 0;
  uint32_t packed = static_cast<uint32_t>(chars.size()) << 24;
  for (std::size_t k = 0; k < chars.size(); ++k)
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(chars[k])) << (8 * k);
  return packed;
}

inline bool PPPageContent::recordGlyph(std::size_t font, uint32_t glyph, std::string_view chars) {
  const std::vector<uint64_t>& entries = fonts_[font].entries;
  // A glyph's characters once recorded stay.
  if (glyph < entries.size() && (entries[glyph] & kNamed)) {
    if (chars.empty()) return true;
    const auto packed = static_cast<uint32_t>(entries[glyph] >> 32);
    return packed ? packed == packedChars(chars) : recorded(font, glyph) == chars;
  }
  addGlyph(font, glyph, chars);
  return true;
}

void PPPageContent::addGlyph(std::size_t font, uint32_t glyph, std::string_view chars) {
  std::vector<uint64_t>& entries = fonts_[font].entries;
  if (glyph >= entries.size())
    entries.resize(
        std::max<std::size_t>(glyph + 1, std::min<std::size_t>(2 * entries.size(), 65536)));
  PPPdfFaceUse& use = fonts_[font].use;
  uint64_t& entry = entries[glyph];
  if (entry == 0) {
    use.glyphs.push_back(PPPdfFaceUse::Glyph{glyph, 0, 0});
    entry = use.glyphs.size();
  }
  if (chars.empty()) return;
  PPPdfFaceUse::Glyph& g = use.glyphs[entry - 1];
  g.at = static_cast<uint32_t>(use.chars.size());
  g.length = static_cast<uint32_t>(chars.size());
  use.chars.append(chars);
  entry |= kNamed | uint64_t{packedChars(chars)} << 32;
}

void PPPageContent::recordText(std::size_t font, const PPLineLayout& layout,
                               const PPGlyphRun& run, std::string_view line) {
  // A glyph shows the bytes from its cluster to the next cluster of the
  // run, so that a ligature stands for all of its characters.
  const auto glyphs = layout.glyphsOf(run);
  const auto clusters = layout.clustersOf(run);
  const std::size_t runEnd = std::min(std::max(run.end, run.begin), line.size());
  spans_.clear();
  auto charsOf = [&](uint32_t cluster, std::size_t end) {
    return cluster < end && end <= line.size() ? line.substr(cluster, end - cluster)
                                               : std::string_view();
  };
  // Right to left, a reader reverses the characters of one glyph.
  auto reversed = [&](std::string_view chars) {
    return run.rightToLeft && !chars.empty() && PPDecodeUtf8(chars, 0).length < chars.size();
  };
  bool ascending = true;
  for (std::size_t i = 1; i < clusters.size() && ascending; ++i)
    ascending = clusters[i - 1] < clusters[i];
  if (ascending) {
    // Each glyph its own cluster, in the clusters' order; most are of one
    // byte, recorded with it before.
    const std::vector<uint64_t>& entries = fonts_[font].entries;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const std::size_t end = i + 1 < clusters.size() ? clusters[i + 1] : runEnd;
      if (end == clusters[i] + 1 && end <= line.size() && glyphs[i] < entries.size()) {
        const uint64_t entry = entries[glyphs[i]];
        if ((entry & kNamed) &&
            static_cast<uint32_t>(entry >> 32) ==
                (uint32_t{1} << 24 | static_cast<unsigned char>(line[clusters[i]])))
          continue;
      }
      const std::string_view chars = charsOf(clusters[i], end);
      if (!recordGlyph(font, glyphs[i], chars) || reversed(chars))
        spans_.push_back(ActualSpan{i, 1, clusters[i], clusters[i] + chars.size()});
    }
    return;
  }
  std::vector<uint32_t>& starts = clusterStarts_;
  starts.assign(clusters.begin(), clusters.end());
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<bool>& given = clusterGiven_;
  given.assign(starts.size(), false);
  // The glyphs of a cluster follow each other; its first glyph stands for
  // its characters.
  for (std::size_t i = 0, next; i < glyphs.size(); i = next) {
    const uint32_t cluster = clusters[i];
    for (next = i + 1; next < glyphs.size() && clusters[next] == cluster;) ++next;
    const auto at = static_cast<std::size_t>(
        std::lower_bound(starts.begin(), starts.end(), cluster) - starts.begin());
    std::size_t end = 0;  // no characters
    const bool first = at < starts.size() && !given[at];
    if (first) {
      given[at] = true;
      end = at + 1 < starts.size() ? starts[at + 1] : runEnd;
    }
    const std::string_view chars = charsOf(cluster, end);
    bool readsBack = recordGlyph(font, glyphs[i], chars);
    for (std::size_t k = i + 1; k < next; ++k) recordGlyph(font, glyphs[k], {});
    if (!readsBack || next - i > 1 || !first || reversed(chars))
      spans_.push_back(ActualSpan{i, next - i, cluster, cluster + chars.size()});
  }
}

inline bool PPPageContent::recordPlainText(std::size_t font, const PPLineLayout& layout,
                                           const PPGlyphRun& run, std::string_view line) {
  const auto glyphs = layout.glyphsOf(run);
  const auto clusters = layout.clustersOf(run);
  const auto ys = layout.yOf(run);
  if (!layout.plain) {
    const std::size_t runEnd = std::min(std::max(run.end, run.begin), line.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const std::size_t end = i + 1 < clusters.size() ? clusters[i + 1] : runEnd;
      if (end != std::size_t{clusters[i]} + 1 || end > line.size() || glyphs[i] > 0xFFFF)
        return false;
    }
  }
  return recordPlainGlyphs(font, glyphs, clusters, ys, line);
}

inline bool PPPageContent::recordPlainGlyphs(std::size_t font, PPSpan<const uint32_t> glyphs,
                                             PPSpan<const uint32_t> clusters,
                                             PPSpan<const double> ys, std::string_view line) {
  Font& f = fonts_[font];
  const uint32_t blank = f.widths->blank;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const uint32_t glyph = glyphs[i];
    if (ys[i] != 0) return false;
    const auto byte = static_cast<unsigned char>(line[clusters[i]]);
    // Most were recorded with their byte before.
    if (f.byteGlyph[byte] == glyph + 1) continue;
    if (glyph == blank || !recordGlyph(font, glyph, line.substr(clusters[i], 1))) return false;
    f.byteGlyph[byte] = glyph + 1;
  }
  return true;
}

std::string_view PPPageContent::recorded(std::size_t font, uint32_t glyph) const {
  const std::vector<uint64_t>& entries = fonts_[font].entries;
  if (glyph >= entries.size() || !(entries[glyph] & kNamed)) return {};
  const PPPdfFaceUse& use = fonts_[font].use;
  return use.textOf(use.glyphs[(entries[glyph] & ~kNamed) - 1]);
}

void PPPageContent::text(const PPLineLayout& layout, std::string_view line, double x,
                         double baselineY, PPPdfColour colour) {
  TextLine t(layout, line, x, baselineY, out_);
  if (layout.plain && plainText(t, colour)) return;
  for (const PPGlyphRun& run : layout.runs) {
    if (run.points != t.points) t.setSize(run.points);
    if (run.count == 0 || run.face == nullptr || !(t.size > 0)) continue;
    const int font = fontIndex(*run.face);
    if (font < 0) {
      refuse(*run.face);
      t.before = nullptr;
      continue;
    }
    const auto slot = static_cast<std::size_t>(font);
    if (!t.begun) beginText(t, colour);
    // A stand-in glyph reads back as its own character where it is not
    // invisible; its clusters' own characters go in their spans.
    if (run.invisible) recordGlyph(slot, layout.glyphsOf(run)[0], {&kPPInvisibleStandIn, 1});
    const bool plain =
        !run.invisible && !run.rightToLeft && recordPlainText(slot, layout, run, line);
    if (!plain) recordText(slot, layout, run, line);
    if (selectFont(t, font)) t.before = nullptr;
    t.show.setShortCodes(fonts_[slot].widths->shortCodes);
    const std::size_t blanks = run.invisible ? 0 : blanksBefore(t, slot, run);
    t.before = &run;
    if (run.invisible) {
      t.show.flush();
      out_ += "3 Tr\n";
    }
    if (plain)
      writePlainGlyphs(t, slot, run, blanks);
    else
      writeGlyphs(t, slot, run, blanks);
    if (run.invisible) {
      t.show.flush();
      out_ += "0 Tr\n";
      t.before = nullptr;
    }
  }
  if (t.begun) t.show.flush();
}

inline bool PPPageContent::plainText(TextLine& t, PPPdfColour colour) {
  const PPLineLayout& layout = t.layout;
  if (layout.runs.empty()) return true;
  // One face and size for all runs: what the steps for each run would find
  // again for each.
  const PPGlyphRun& first = layout.runs.front();
  t.setSize(first.points);
  if (first.face == nullptr || !(t.size > 0)) return false;
  const int font = fontIndex(*first.face);
  if (font < 0) return false;
  const auto slot = static_cast<std::size_t>(font);
  beginText(t, colour);
  const std::size_t n = layout.glyphs.size();
  if (!recordPlainGlyphs(slot, {layout.glyphs.data(), n}, {layout.clusters.data(), n},
                         {layout.y.data(), n}, t.line))
    return false;
  if (selectFont(t, font)) t.before = nullptr;
  t.show.setShortCodes(fonts_[slot].widths->shortCodes);
  for (const PPGlyphRun& run : layout.runs) {
    const std::size_t blanks = blanksBefore(t, slot, run);
    t.before = &run;
    writePlainGlyphs(t, slot, run, blanks);
  }
  t.show.flush();
  return true;
}

// The steps of text() are inline: a call for each run would cost the
// writer a few per cent.

inline void PPPageContent::writeGlyphs(TextLine& t, std::size_t font, const PPGlyphRun& run,
                                       std::size_t blanks) {
  const PPPdfFaceWidths& widths = *fonts_[font].widths;
  const auto glyphs = t.layout.glyphsOf(run);
  const auto clusters = t.layout.clustersOf(run);
  const auto xs = t.layout.xOf(run), ys = t.layout.yOf(run);
  // The next or open cluster of spans_, held here: the content's bytes as
  // written could be anything to the compiler.
  const ActualSpan* next = spans_.data();
  const ActualSpan* const last = next + spans_.size();
  bool open = false;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const uint32_t glyph = glyphs[i];
    // Not a TrueType glyph id, or a character hidden as the blank glyph that
    // shows nothing and would read as a space, or would widen its cluster's
    // span: left out.
    const bool inSpan = next != last && next->first <= i;
    const bool shown =
        glyph <= 0xFFFF && !(glyph == widths.blank && !spaceAt(t.line, clusters[i]) &&
                             (inSpan || recorded(font, glyph) == " "));
    if (shown) {
      const double target = t.x + xs[i];
      const double rise = ys[i] == 0 ? ys[i] : roundTo<3>(ys[i]);
      if (rise != emitted_.rise) setRise(t, rise);
      if (!t.placed) placeLine(t, target);
      if (i == 0 && blanks > 0 && rise == 0) writeBlanks(t, font, blanks, target);
      if (!open && inSpan) {
        beginActualText(t, font, run, *next, i);
        open = true;
      }
      t.adjustTo(target);
      t.show.glyph(glyph);
      t.pen += widths.of(glyph) * t.size / 1000;
    }
    if (next != last && i + 1 == next->first + next->count) {
      if (open) endActualText(t, font, run, *next);
      open = false;
      ++next;
    }
  }
}

inline void PPPageContent::writePlainGlyphs(TextLine& t, std::size_t font, const PPGlyphRun& run,
                                            std::size_t blanks) {
  const PPPdfFaceWidths& widths = *fonts_[font].widths;
  const auto glyphs = t.layout.glyphsOf(run);
  const auto xs = t.layout.xOf(run);
  if (glyphs.size() == 0) return;
  // The first glyph's steps as writeGlyphs() takes them.
  const double first = t.x + xs[0];
  const double rise = t.layout.yOf(run)[0];
  if (rise != emitted_.rise) setRise(t, rise);
  if (!t.placed) placeLine(t, first);
  if (blanks > 0) writeBlanks(t, font, blanks, first);
  const double* const advance = widths.advance.data();
  const std::size_t known = widths.advance.size();
  // Most glyphs are where the pen is, where adjustTo() would do nothing:
  // they are written as they come, and each other one after its adjustment.
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    i = t.show.glyphsAtPen(glyphs.begin(), xs.begin(), i, glyphs.size(), t.x, t.nearlyThere,
                           t.size, advance, known, t.pen);
    if (i == glyphs.size()) break;
    const uint32_t glyph = glyphs[i];
    t.adjustTo(t.x + xs[i]);
    t.show.glyph(glyph);
    t.pen += (glyph < known ? advance[glyph] : 0.0) * t.size / 1000;
  }
}

namespace {

// The glyph of the run's [first, first + count) furthest left.
std::size_t leftmostGlyph(PPSpan<const double> xs, PPSpan<const uint32_t> glyphs,
                          std::size_t first, std::size_t count) {
  std::size_t best = first;
  for (std::size_t i = first + 1; i < first + count; ++i)
    if (glyphs[i] <= 0xFFFF && (glyphs[best] > 0xFFFF || xs[i] < xs[best])) best = i;
  return best;
}

// The characters of `text` in reverse order.
void appendReversedUtf16Hex(std::string& out, std::string_view text) {
  for (std::size_t end = text.size(); end > 0;) {
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    PPAppendUtf16Hex(out, text.substr(start, end - start));
    end = start;
  }
}

}  // namespace

inline void PPPageContent::beginActualText(TextLine& t, std::size_t font,
                                           const PPGlyphRun& run, const ActualSpan& span,
                                           std::size_t at) {
  t.show.flush();
  out_ += "/Span<</ActualText<FEFF";
  const std::string_view chars = t.line.substr(span.begin, span.end - span.begin);
  if (run.rightToLeft)
    appendReversedUtf16Hex(out_, chars);
  else
    PPAppendUtf16Hex(out_, chars);
  out_ += ">>>BDC\n";
  const auto xs = t.layout.xOf(run);
  const std::size_t left = leftmostGlyph(xs, t.layout.glyphsOf(run), span.first, span.count);
  if (xs[left] < xs[at] - t.nearlyThere) invisibleGlyph(t, font, run, left);
}

inline void PPPageContent::endActualText(TextLine& t, std::size_t font, const PPGlyphRun& run,
                                         const ActualSpan& span) {
  const PPPdfFaceWidths& widths = *fonts_[font].widths;
  const auto glyphs = t.layout.glyphsOf(run);
  const auto xs = t.layout.xOf(run);
  std::size_t right = span.first;
  double reach = -1e300;
  const auto clusters = t.layout.clustersOf(run);
  for (std::size_t i = span.first; i < span.first + span.count; ++i) {
    const double end = t.x + xs[i] + widths.of(glyphs[i]) * t.size / 1000;
    const bool hidden = glyphs[i] == widths.blank && !spaceAt(t.line, clusters[i]);
    if (glyphs[i] <= 0xFFFF && !hidden && end > reach) {
      reach = end;
      right = i;
    }
  }
  if (t.pen < reach - t.nearlyThere) invisibleGlyph(t, font, run, right);
  t.show.flush();
  out_ += "EMC\n";
}

inline void PPPageContent::invisibleGlyph(TextLine& t, std::size_t font, const PPGlyphRun& run,
                                          std::size_t at) {
  const uint32_t glyph = t.layout.glyphsOf(run)[at];
  const double y = t.layout.yOf(run)[at];
  const double rise = y == 0 ? y : roundTo<3>(y);
  if (rise != emitted_.rise) setRise(t, rise);
  t.show.flush();
  out_ += "3 Tr\n";
  t.adjustTo(t.x + t.layout.xOf(run)[at]);
  t.show.glyph(glyph);
  t.pen += fonts_[font].widths->of(glyph) * t.size / 1000;
  t.show.flush();
  out_ += "0 Tr\n";
}

inline void PPPageContent::beginText(TextLine& t, PPPdfColour colour) {
  t.begun = true;
  syncFill(colour);
  if (inText_) return;
  out_ += "BT\n";
  inText_ = true;
  lineX_ = lineY_ = 0;  // a text object starts at the page's origin
}

inline bool PPPageContent::selectFont(TextLine& t, int font) {
  if (font == emitted_.font && t.size == emitted_.fontSize) return false;
  t.show.flush();
  out_ += "/F";
  PPAppendInteger(out_, font + 1);
  out_ += ' ';
  number(t.size);
  out_ += "Tf\n";
  emitted_.font = font;
  emitted_.fontSize = t.size;
  return true;
}

inline std::size_t PPPageContent::blanksBefore(const TextLine& t, std::size_t font,
                                               const PPGlyphRun& run) const {
  // Those between runs of the font, while the page has its blank glyph
  // stand for a space or for nothing yet.
  const PPPdfFaceWidths& widths = *fonts_[font].widths;
  if (!widths.blank || !t.leftToRight || !t.before || !t.placed) return 0;
  const std::size_t blanks = blanksBetween(*t.before, run, t.line);
  if (blanks == 0) return 0;
  const std::string_view blankText = recorded(font, widths.blank);
  return blankText.empty() || blankText == " " ? blanks : 0;
}

inline void PPPageContent::setRise(TextLine& t, double rise) {
  t.show.flush();
  number(rise);
  out_ += "Ts\n";
  emitted_.rise = rise;
}

inline void PPPageContent::placeLine(TextLine& t, double target) {
  t.placed = true;
  t.pen = roundTo<3>(target);
  const double y = roundTo<3>(py(t.baselineY));
  const double dx = roundTo<3>(t.pen - lineX_), dy = roundTo<3>(y - lineY_);
  // Most lines move as the one before did: its operator is written again.
  if (dx != lastMove_[0] || dy != lastMove_[1] || lastMoveText_.empty()) {
    lastMove_[0] = dx;
    lastMove_[1] = dy;
    const std::size_t at = out_.size();
    number(dx);
    number(dy);
    out_ += "Td\n";
    lastMoveText_.assign(out_, at, std::string::npos);
  } else {
    out_ += lastMoveText_;
  }
  lineX_ = t.pen;
  lineY_ = y;
}

inline void PPPageContent::writeBlanks(TextLine& t, std::size_t font, std::size_t blanks,
                                       double target) {
  const PPPdfFaceWidths& widths = *fonts_[font].widths;
  double after = t.pen;
  const double blankWidth = widths.of(widths.blank);
  for (std::size_t b = 0; b < blanks; ++b) after += blankWidth * t.size / 1000;
  if (!(std::fabs(after - target) < t.nearlyThere)) return;
  for (std::size_t b = 0; b < blanks; ++b) t.show.glyph(widths.blank);
  recordGlyph(font, widths.blank, " ");
  t.pen = after;
}
