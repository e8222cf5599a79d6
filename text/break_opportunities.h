// Where a text may be cut: the Unicode line-breaking rules' break
// opportunities (with the dictionaries of the scripts written without
// blanks) and grapheme cluster boundaries, from ICU.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/text_measure.h"

// The breaks of one UTF-8 word, found as they are asked for; the word's
// bytes must outlive it. Bytes that are not UTF-8 are characters of their
// own. Where ICU cannot open, no break by the rules and each character a
// cluster.
class PPBreakOpportunities : public PPWordBreaks {
 public:
  explicit PPBreakOpportunities(std::string_view word);
  ~PPBreakOpportunities() override;
  PPBreakOpportunities(const PPBreakOpportunities&) = delete;
  PPBreakOpportunities& operator=(const PPBreakOpportunities&) = delete;

  std::size_t nextLineBreak(std::size_t at) override;
  std::size_t nextClusterEnd(std::size_t at) override;

 private:
  struct Iterators;
  std::unique_ptr<Iterators> icu_;
  PPCharacterBreaks fallback_;
};

// Every break offset the line-breaking rules allow in `text` (after its
// start, up to and with its end), in order.
std::vector<std::size_t> PPLineBreaksOf(std::string_view text);
// Every grapheme cluster end in `text`, in order.
std::vector<std::size_t> PPClusterEndsOf(std::string_view text);
