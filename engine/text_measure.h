// The one interface through which text widths are measured.
#pragma once

#include <string_view>

class PPTextMeasure {
 public:
  virtual ~PPTextMeasure() = default;

  // Width in pixels of `text` in the current font.
  virtual int width(std::string_view text) const = 0;

  // Width of a text without blanks; a measure may answer it from a cache.
  virtual int wordWidth(std::string_view word) const { return width(word); }

  // The most by which width(a + " " + b) can differ from
  // width(a) + width(" ") + width(b), or -1 when no bound is known, in which
  // case every candidate line is measured in full.
  virtual int joinTolerance() const { return -1; }
};

// Every byte has the same width; joins are exact. Used by tests and benchmarks.
class PPFixedPitchMeasure : public PPTextMeasure {
 public:
  explicit PPFixedPitchMeasure(int pixelsPerByte) : pitch_(pixelsPerByte) {}
  int width(std::string_view text) const override {
    return static_cast<int>(text.size()) * pitch_;
  }
  int joinTolerance() const override { return 0; }

 private:
  int pitch_;
};
