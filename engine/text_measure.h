// The one interface through which text widths are measured.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Lines given one at a time by their index, so that many need not be
// gathered into a list first.
using PPLineSource = std::function<std::string_view(std::size_t)>;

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
};

// Another measure with every candidate line measured in full: the reference
// the fast word wrap must agree with.
class PPFullLineMeasure : public PPTextMeasure {
 public:
  explicit PPFullLineMeasure(const PPTextMeasure& measure) : m_(measure) {}
  int width(std::string_view text) const override { return m_.width(text); }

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
