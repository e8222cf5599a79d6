#include "text/word_shaping.h"

#include <fribidi.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <vector>

#include "text/utf8_decode.h"

namespace {

enum class Flow { Forward, Backward, Number };

struct Char {
  char32_t code;
  uint32_t offset;
  bool control;
  Flow flow;
  const PPFace* face;
  bool joined = false;  // one cluster with the character before
  uint8_t level = 0;    // the embedding level, where the line's levels are given
};

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Marks, joiners and variation selectors stay with the character before.
bool joinsPrevious(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

thread_local std::vector<char32_t> clusterCodes;

Flow flowOf(char32_t c) {
  const FriBidiCharType t = fribidi_get_bidi_type(c);
  if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return Flow::Backward;
  if (t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN) return Flow::Number;
  return Flow::Forward;
}

// The grapheme cluster breaks of the calling thread's words.
class ClusterBreaks {
 public:
  ~ClusterBreaks() {
    if (breaks_) ubrk_close(breaks_);
  }
  // Whether each character but the first starts a grapheme cluster of the
  // word: `starts[k]` for chars[k].
  void mark(std::string_view word, const std::vector<Char>& chars, std::vector<bool>& starts) {
    starts.assign(chars.size(), true);
    UErrorCode status = U_ZERO_ERROR;
    if (!breaks_) breaks_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, word.data(), static_cast<int64_t>(word.size()), &status);
    ubrk_setUText(breaks_, &text, &status);
    if (U_SUCCESS(status)) {
      int32_t boundary = ubrk_first(breaks_);
      for (std::size_t k = 1; k < chars.size(); ++k) {
        while (boundary != UBRK_DONE && static_cast<uint32_t>(boundary) < chars[k].offset)
          boundary = ubrk_next(breaks_);
        starts[k] = boundary != UBRK_DONE && static_cast<uint32_t>(boundary) == chars[k].offset;
      }
    }
    utext_close(&text);
  }

 private:
  UBreakIterator* breaks_ = nullptr;
};
thread_local ClusterBreaks clusterBreaks;

bool isAscii(std::string_view word) {
  for (char c : word)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The characters of the word, each grapheme cluster (and each character
// that attaches to the one before) in one face and flow: a cluster of one
// character in the main face where it has it, else in its fallback; a
// longer one in the face of PPTextFont::faceForCluster. Control bytes and
// bytes that are no character stand alone.
void charsOf(const PPTextFont& font, std::string_view word, std::vector<Char>& chars) {
  chars.clear();
  chars.reserve(word.size());
  for (std::size_t at = 0; at < word.size();) {
    const PPDecodedChar d = PPDecodeUtf8(word, at);
    chars.push_back(Char{d.code, static_cast<uint32_t>(at), isControl(d.code), Flow::Forward,
                         &font.face()});
    at += d.length;
  }
  static thread_local std::vector<bool> starts;
  if (isAscii(word))
    starts.assign(chars.size(), true);
  else
    clusterBreaks.mark(word, chars, starts);
  auto alone = [](const Char& c) { return c.control || c.code == kPPReplacementChar; };
  std::vector<char32_t>& codes = clusterCodes;
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t j = i + 1;
    if (!alone(chars[i]))
      while (j < chars.size() && !alone(chars[j]) && (!starts[j] || joinsPrevious(chars[j].code)))
        ++j;
    if (!chars[i].control) {
      const Flow flow = flowOf(chars[i].code);
      const PPFace* face = &font.face();
      if (j == i + 1) {
        if (!face->hasChar(chars[i].code)) face = &font.faceFor(chars[i].code);
      } else {
        codes.clear();
        for (std::size_t k = i; k < j; ++k) codes.push_back(chars[k].code);
        face = &font.faceForCluster(codes.data(), codes.size());
      }
      for (std::size_t k = i; k < j; ++k) {
        chars[k].flow = flow;
        chars[k].face = face;
        chars[k].joined = k > i;
      }
    }
    i = j;
  }
}

// The characters' runs of one face and direction, each control byte a run
// of its own: run(first, last, end) with `end` the byte after the run.
template <class Run>
void forEachRun(const std::vector<Char>& chars, std::string_view word, Run run) {
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t j = i + 1;
    if (!chars[i].control)
      while (j < chars.size() && !chars[j].control && chars[j].face == chars[i].face &&
             chars[j].flow == chars[i].flow && chars[j].level == chars[i].level)
        ++j;
    const uint32_t end = j < chars.size() ? chars[j].offset : static_cast<uint32_t>(word.size());
    run(&chars[i], chars.data() + j, end);
    i = j;
  }
}

// The calling thread's own shaping plans, by face and segment properties:
// the plans a face caches for everyone are shared by reference counts that
// every thread would change on every word. A plan is what hb_shape would
// make for the same face and properties, so the glyphs are the same.
class ThreadPlans {
 public:
  ~ThreadPlans() {
    for (Entry& e : plans_) hb_shape_plan_destroy(e.plan);
  }
  hb_shape_plan_t* planFor(hb_face_t* face, const hb_segment_properties_t& props) {
    for (Entry& e : plans_)
      if (e.face == face && hb_segment_properties_equal(&e.props, &props)) return e.plan;
    hb_shape_plan_t* plan = hb_shape_plan_create(face, &props, nullptr, 0, nullptr);
    plans_.push_back({face, props, plan});
    return plan;
  }

 private:
  struct Entry {
    hb_face_t* face;
    hb_segment_properties_t props;
    hb_shape_plan_t* plan;
  };
  std::vector<Entry> plans_;
};
thread_local ThreadPlans threadPlans;

void shapeInto(const PPTextFont& font, const Char* first, const Char* last, bool rightToLeft,
               const PPFace& face, hb_buffer_t* buffer) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  for (const Char* c = first; c != last; ++c) hb_buffer_add(buffer, c->code, c->offset);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_segment_properties_t props;
  hb_buffer_get_segment_properties(buffer, &props);
  hb_shape_plan_execute(threadPlans.planFor(face.hbFace(), props), font.sized(face), buffer,
                        nullptr, 0);
}

// The calling thread's characters, kept between words; a huge word's room
// is given back.
struct Scratch {
  std::vector<Char> chars;
  void done() {
    if (chars.capacity() > 4096) std::vector<Char>().swap(chars);
  }
};
thread_local Scratch scratch;

void shapeRun(const PPTextFont& font, const Char* first, const Char* last, uint32_t end,
              hb_buffer_t* buffer, PPShapedPiece& piece, std::vector<PPShapedGlyph>& glyphs) {
  piece.face = first->face;
  piece.rightToLeft = first->flow == Flow::Backward;
  piece.begin = first->offset;
  piece.end = end;
  piece.first = static_cast<uint32_t>(glyphs.size());
  if (first->control) {
    glyphs.push_back(PPShapedGlyph{0, first->offset, 0, 0});
    piece.count = 1;
    piece.advance = font.missingAdvance();
    return;
  }
  shapeInto(font, first, last, piece.rightToLeft, *piece.face, buffer);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  glyphs.reserve(glyphs.size() + n);
  int64_t pen = 0;
  for (unsigned i = 0; i < n; ++i) {
    glyphs.push_back(PPShapedGlyph{info[i].codepoint, info[i].cluster, pen + pos[i].x_offset,
                                   pos[i].y_offset});
    pen += pos[i].x_advance;
  }
  piece.count = n;
  piece.advance = pen;
}

// The word's characters shaped a run at a time, each run a piece.
PPShapedWordData shapeRuns(const PPTextFont& font, std::string_view word,
                           const std::vector<Char>& chars, hb_buffer_t* buffer) {
  PPShapedWordData shaped;
  forEachRun(chars, word, [&](const Char* first, const Char* last, uint32_t end) {
    PPShapedPiece& piece = shaped.pieces.emplace_back();
    shapeRun(font, first, last, end, buffer, piece, shaped.glyphs);
    shaped.advance += piece.advance;
  });
  scratch.done();
  return shaped;
}

}  // namespace

PPShapedWordData PPShapeWord(const PPTextFont& font, std::string_view word,
                             hb_buffer_t* buffer) {
  std::vector<Char>& chars = scratch.chars;
  charsOf(font, word, chars);
  return shapeRuns(font, word, chars, buffer);
}

PPShapedWordData PPShapeWordAtLevels(const PPTextFont& font, std::string_view word,
                                    const uint8_t* levels, hb_buffer_t* buffer) {
  std::vector<Char>& chars = scratch.chars;
  charsOf(font, word, chars);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Char& c = chars[i];
    c.level = c.joined ? chars[i - 1].level : levels[c.offset];
    c.flow = (c.level & 1) != 0 ? Flow::Backward : Flow::Forward;
  }
  return shapeRuns(font, word, chars, buffer);
}

namespace {

// Words longer than this are measured a piece at a time, so that measuring
// takes room in proportion to the piece, not to the word; the pieces join
// at characters that do not attach to the one before.
constexpr std::size_t kLongWord = 8192;

std::size_t pieceEnd(std::string_view word, std::size_t from) {
  std::size_t at = std::min(word.size(), from + kLongWord);
  while (at < word.size()) {
    const PPDecodedChar d = PPDecodeUtf8(word, at);
    const bool continuation = (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80;
    if (!continuation && !joinsPrevious(d.code)) break;
    at += continuation ? 1 : d.length;
  }
  return at;
}

int64_t pieceAdvance(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer);

}  // namespace

int64_t PPWordAdvance(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer) {
  if (word.size() <= kLongWord) return pieceAdvance(font, word, buffer);
  int64_t advance = 0;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t end = pieceEnd(word, at);
    advance += pieceAdvance(font, word.substr(at, end - at), buffer);
    at = end;
  }
  return advance;
}

namespace {

int64_t pieceAdvance(const PPTextFont& font, std::string_view word, hb_buffer_t* buffer) {
  int64_t advance = 0;
  std::vector<Char>& chars = scratch.chars;
  charsOf(font, word, chars);
  forEachRun(chars, word, [&](const Char* first, const Char* last, uint32_t) {
    if (first->control) {
      advance += font.missingAdvance();
      return;
    }
    shapeInto(font, first, last, first->flow == Flow::Backward, *first->face, buffer);
    unsigned n = 0;
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
    for (unsigned i = 0; i < n; ++i) advance += pos[i].x_advance;
  });
  scratch.done();
  return advance;
}

}  // namespace
