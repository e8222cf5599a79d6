// Words of printable ASCII that their face shapes as its own glyphs, moved
// only by pair kerning of the first glyph's advance (the usual Latin text
// face): shaped from tables of the glyphs, their advances and the kerning
// of each pair, with the same glyphs, clusters, positions and pieces as
// shaping them gives, and without caching them.
#pragma once

#include <hb.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "text/face.h"
#include "text/plain_lookups.h"
#include "text/shaped_word.h"

class PPLineLayout;

class PPPlainWords {
 public:
  // The main face of a font and that face at the font's size; both outlive
  // the words.
  PPPlainWords(const PPFace& face, hb_font_t* font);
  ~PPPlainWords();
  PPPlainWords(const PPPlainWords&) = delete;
  PPPlainWords& operator=(const PPPlainWords&) = delete;

  // Whether the word may be plain: all its bytes are printable ASCII.
  // Cheap; covers(), advance() and shape() decide.
  static bool mayBePlain(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
      if (static_cast<unsigned>(static_cast<unsigned char>(c)) - kPPPlainFirst >= unsigned{kPPPlainCount}) return false;
    return true;
  }
  // Whether the word's characters are plain in the face, its pairs not
  // asked: a word it covers is almost always plain. Thread-safe.
  bool covers(std::string_view word) const;
  // Whether it covers every word of the line: the face has every printable
  // ASCII character plain, and the line holds only those, blanks and tabs.
  // One quick pass over the line. Thread-safe.
  bool coversLine(std::string_view line) const;
  // The advance in ticks of a plain word, as PPWordAdvance gives it; false
  // when the word is not plain. Thread-safe.
  bool advance(std::string_view word, int64_t& out) const;
  // advance() of each word of a line without tabs, the words split at each
  // blank (two blanks make an empty word, of no advance), in one pass;
  // false where one is not plain. Thread-safe.
  bool wordAdvances(std::string_view line, std::vector<int64_t>& out) const;
  // The plain word shaped, as PPShapeWord gives it, into storage of the
  // calling thread that holds until its next call; false when the word is
  // not plain. Thread-safe.
  bool shape(std::string_view word, PPShapedWord& out) const;
  // The line laid out into `into` in one pass as PPLayOutLine lays out its
  // words shaped one by one, where all of them are plain: blanks of `blank`
  // ticks, tabs at every eighth, runs at `points`. False where a character
  // or a pair of it is not plain; `into` is then to be laid out again.
  // Thread-safe.
  bool layOutLine(std::string_view line, int64_t blank, double points,
                  PPLineLayout& into) const;

 private:
  struct Tables;
  const Tables& tables() const;
  // The kerning of the pair in a run of the script, shaped once; kBroken
  // when shaping the pair moves more than the first glyph's advance.
  int32_t kerning(PPPlainScript script, int first, int second) const;
  int32_t shapePair(PPPlainScript script, int first, int second) const;
  // Adds the advance of a text of printable characters but the blank,
  // shaped as one word, to `total`; false where it is not plain. The tables
  // are made.
  bool addAdvance(std::string_view text, int64_t& total) const;

  const PPFace& face_;
  hb_font_t* font_;
  mutable std::once_flag made_;
  mutable std::unique_ptr<Tables> tables_;
  mutable std::atomic<const Tables*> ready_{nullptr};
};
