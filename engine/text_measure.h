// The one interface through which text widths are measured.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Lines given one at a time by their index, so that many need not be
// gathered into a list first.
using PPLineSource = std::function<std::string_view(std::size_t)>;

// Where a word too wide for a line may be cut, found as they are asked for.
// Offsets are bytes into the word.
class PPWordBreaks {
 public:
  virtual ~PPWordBreaks() = default;
  // The first offset after `at` at which the line-breaking rules allow a
  // break, or the word's size when there is none.
  virtual std::size_t nextLineBreak(std::size_t at) = 0;
  // The end of the grapheme cluster after `at`: the first cluster boundary
  // after it, or the word's size.
  virtual std::size_t nextClusterEnd(std::size_t at) = 0;
};

// No break by the rules, and each UTF-8 character a cluster of its own.
class PPCharacterBreaks : public PPWordBreaks {
 public:
  explicit PPCharacterBreaks(std::string_view word) : word_(word) {}
  std::size_t nextLineBreak(std::size_t) override { return word_.size(); }
  std::size_t nextClusterEnd(std::size_t at) override {
    std::size_t end = at + 1;
    while (end < word_.size() && (static_cast<unsigned char>(word_[end]) & 0xC0) == 0x80) ++end;
    return std::min(end, word_.size());
  }

 private:
  std::string_view word_;
};

class PPTextMeasure {
 public:
  virtual ~PPTextMeasure() = default;

  // Width in whole pixels of `text` in the current font, as lines are compared.
  virtual int width(std::string_view text) const = 0;

  // Unrounded advance of a text without blanks, or of a single blank; a
  // measure may answer it from a cache.
  virtual double advance(std::string_view text) const { return width(text); }

  // The most by which advance(a + " " + b) can differ from
  // advance(a) + advance(" ") + advance(b), given the last byte of a and the
  // first byte of b (-1 when that side is empty); negative when no bound is
  // known, in which case candidates are measured in full.
  virtual double joinTolerance(int /*before*/, int /*after*/) const { return -1.0; }

  // Whether width() is the rounded advance, so that a line can be judged
  // from the sum of its parts' advances.
  virtual bool widthIsRoundedAdvance() const { return false; }

  // Whether the parts of this line add up as joinTolerance() says; a line
  // for which they may not is measured in full.
  virtual bool additiveLine(std::string_view line) const {
    (void)line;
    return widthIsRoundedAdvance();
  }

  // advance(word) for a word the measure knows without looking it up, where
  // it is at least zero and the word joins others exactly (joinTolerance()
  // 0), so that word wrap may add up a line of such words as it goes. False
  // for the others, and from a measure that cannot tell.
  virtual bool plainAdvance(std::string_view word, double& advance) const {
    (void)word;
    (void)advance;
    return false;
  }

  // plainAdvance() of each word of a line without tabs, the words split at
  // each blank, all at once; false unless every one is such a word.
  virtual bool plainWordAdvances(std::string_view line, std::vector<double>& advances) const {
    (void)line;
    (void)advances;
    return false;
  }

  // Readies the measure for measuring parts of the lines with a blank in
  // the `count` blocks that `block` gives by index (each one or more whole
  // lines joined by the document's line breaks, CR LF or a line feed), for
  // instance by learning their words at once; widths stay the same.
  virtual void prepare(std::size_t count, const PPLineSource& block) const {
    (void)count;
    (void)block;
  }

  // A measure of the same widths for one worker thread, or null when this
  // measure has none. Worker measures may be used at once from their own
  // threads while this measure is not used and does not change; each lives
  // no longer than this one.
  virtual std::unique_ptr<PPTextMeasure> worker() const { return nullptr; }
  // The words of `line` are about to be measured: a measure that looks
  // them up may start reading its memory for them.
  virtual void aboutToMeasure(std::string_view /*line*/) const {}

  // Where `word`, a text without blanks too wide for a line, may be cut;
  // the view lives as long as the result.
  virtual std::unique_ptr<PPWordBreaks> breaksOf(std::string_view word) const {
    return std::make_unique<PPCharacterBreaks>(word);
  }
};

// Another measure with every candidate line measured in full: the reference
// the fast word wrap must agree with.
class PPFullLineMeasure : public PPTextMeasure {
 public:
  explicit PPFullLineMeasure(const PPTextMeasure& measure) : m_(measure) {}
  int width(std::string_view text) const override { return m_.width(text); }
  std::unique_ptr<PPWordBreaks> breaksOf(std::string_view word) const override {
    return m_.breaksOf(word);
  }

 private:
  const PPTextMeasure& m_;
};

// Every byte has the same width; joins are exact. Used by tests and benchmarks.
class PPFixedPitchMeasure : public PPTextMeasure {
 public:
  explicit PPFixedPitchMeasure(int pixelsPerByte) : pitch_(pixelsPerByte) {}
  int width(std::string_view text) const override {
    return static_cast<int>(text.size()) * pitch_;
  }
  double joinTolerance(int, int) const override { return 0.0; }
  bool widthIsRoundedAdvance() const override { return true; }

 private:
  int pitch_;
};
