// A face at a size, with its fallbacks and a cache of shaped words.
#pragma once

#include <hb.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/face.h"
#include "text/face_choice.h"
#include "text/shaped_word.h"
#include "text/plain_words.h"
#include "text/span.h"
#include "engine/text_measure.h"

class PPWordCache;

// Unhinted vertical metrics in points; descent is positive below the baseline.
struct PPFaceMetrics {
  double ascent = 0, descent = 0, lineGap = 0;
};

// Not thread-safe: the caches change on look-ups. Several threads share one
// font through readers of their own (PPWordReader, put in use on a thread
// by PPReadingThrough), while no thread uses it without one.
class PPTextFont {
 public:
  PPTextFont(std::string_view faceName, int32_t style, double points);
  ~PPTextFont();
  PPTextFont(const PPTextFont&) = delete;
  PPTextFont& operator=(const PPTextFont&) = delete;

  const PPFace& face() const { return *face_; }
  double points() const { return points_; }
  PPFaceMetrics metrics() const;
  int64_t blankAdvance() const { return blank_; }
  int64_t missingAdvance() const { return missing_; }  // of the missing-glyph box

  // The word shaped, from the cache when it was shaped before; the view
  // holds until the next call.
  PPShapedWord shape(std::string_view word) const;
  // shape(word) for a word the face's tables show (see PPPlainWords);
  // false for the others. Thread-safe.
  bool shapePlain(std::string_view word, PPShapedWord& out) const { return plain_.shape(word, out); }
  // The line laid out in one pass where every word of it is plain in the
  // face (PPPlainWords::layOutLine); false for the others. Thread-safe.
  bool layOutPlain(std::string_view line, PPLineLayout& into) const {
    return plain_.layOutLine(line, blank_, points_, into);
  }
  // advance(word) for a word the face's tables show; false for the others.
  // Thread-safe.
  bool plainAdvance(std::string_view word, int64_t& out) const { return plain_.advance(word, out); }
  // plainAdvance() of each word of a line without tabs, split at its blanks
  // (PPPlainWords::wordAdvances). Thread-safe.
  bool plainWordAdvances(std::string_view line, std::vector<int64_t>& out) const {
    return plain_.wordAdvances(line, out);
  }
  // shape(word).advance, without building the glyphs when it is cached.
  int64_t advance(std::string_view word) const;
  std::size_t cachedWords() const;
  uint64_t cacheHits() const { return hits_.load(std::memory_order_relaxed); }

  // Caches the advance of every word of the lines (words end at blanks and
  // tabs) not cached yet, shaping them on the worker threads; with
  // `glyphs`, the words' glyphs too, for drawing them.
  void learnWords(const std::vector<std::string_view>& lines, bool glyphs = false) const;
  // The same for the lines with a blank in the `count` blocks that `block`
  // gives by index, each one or more whole lines joined by CR LF; with
  // `everyLine`, for the lines without a blank too.
  void learnBlockWords(std::size_t count, const PPLineSource& block, bool glyphs = false,
                       bool everyLine = false) const;

  // Starts reading the cached words of the line (its first 64), so that
  // looking them up one after another waits for memory once, not for each.
  // Only a hint; safe wherever looking them up is.
  void prefetchWords(std::string_view line) const;

  // The face at this font's size. Thread-safe.
  hb_font_t* sized(const PPFace& face) const;
  // The face to show a character the main face lacks: the first fallback
  // that has it, else the main face (its missing-glyph box). Thread-safe.
  const PPFace& faceFor(char32_t code) const;
  // The face to show a grapheme cluster of several characters in: for
  // emoji presentation (a variation selector 16, or a first character shown
  // as an emoji by default) the first colour face that covers it all; else
  // the main face where it covers it all, else the first fallback that does
  // (no colour face after a variation selector 15); else the face of its
  // first character. Thread-safe.
  const PPFace& faceForCluster(const char32_t* codes, std::size_t count) const;

 private:
  void learnWords(std::size_t count, const PPLineSource& line, bool glyphs, bool blocks,
                  bool everyLine) const;
  friend class PPWordReader;

  std::shared_ptr<const PPFaceChoice> choice_;
  const PPFace* face_;
  double points_;
  int scale_;  // ticks per em
  hb_font_t* main_;  // the face at this size
  int64_t blank_ = 0, missing_ = 0;
  PPFaceMetrics metrics_;
  hb_buffer_t* buffer_;
  mutable std::mutex lock_;  // for the two maps
  mutable std::unordered_map<const PPFace*, hb_font_t*> sized_;
  mutable std::unordered_map<char32_t, const PPFace*> fallbackOf_;
  mutable std::unordered_map<std::u32string, const PPFace*> clusterFaceOf_;
  std::unique_ptr<PPWordCache> words_;
  PPPlainWords plain_;  // words shaped without the cache
  mutable std::atomic<uint64_t> hits_{0};
};
