/*
 * Finds where a text may be broken, between lines or between whole characters as a reader sees
 * them. ICU does the work; if it cannot be set up, a fallback answers instead. The constructor
 * makes that choice once for both queries, and the list functions walk a text by passing each
 * boundary back as the next start.
 */
#include "text/break_opportunities.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <climits>

struct PPBreakOpportunities::Iterators {
  UText* text = nullptr;
  UBreakIterator* line = nullptr;
  UBreakIterator* cluster = nullptr;
  std::size_t size = 0;

  // The iterators read through the text, so they close before it.
  ~Iterators() {
    if (cluster) ubrk_close(cluster);
    if (line) ubrk_close(line);
    if (text) utext_close(text);
  }

  // The first boundary of `it` after `at`, or the text's end.
  std::size_t following(UBreakIterator* it, std::size_t at) const {
    const int32_t next = ubrk_following(it, static_cast<int32_t>(at));
    if (next == UBRK_DONE || next <= 0) return size;
    // Moves at least one byte on, so a walk ends; needs at below size, or the bounds would cross.
    return std::clamp(static_cast<std::size_t>(next), at + 1, size);
  }
};

namespace {

UBreakIterator* openOn(UBreakIteratorType type, UText* text) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &status);
  if (U_FAILURE(status)) return nullptr;
  ubrk_setUText(it, text, &status);
  if (U_SUCCESS(status)) return it;
  ubrk_close(it);
  return nullptr;
}

}  // namespace

PPBreakOpportunities::PPBreakOpportunities(std::string_view word) : fallback_(word) {
  // ICU's offsets are 32-bit.
  if (word.size() >= static_cast<std::size_t>(INT32_MAX)) return;
  auto icu = std::make_unique<Iterators>();
  icu->size = word.size();
  UErrorCode status = U_ZERO_ERROR;
  // ICU reads the bytes in place, so they must outlive this object.
  icu->text = utext_openUTF8(nullptr, word.data(), static_cast<int64_t>(word.size()), &status);
  if (U_FAILURE(status)) return;
  icu->line = openOn(UBRK_LINE, icu->text);
  icu->cluster = openOn(UBRK_CHARACTER, icu->text);
  // Kept only as a pair; otherwise the fallback serves both queries.
  if (icu->line && icu->cluster) icu_ = std::move(icu);
}

PPBreakOpportunities::~PPBreakOpportunities() = default;

std::size_t PPBreakOpportunities::nextLineBreak(std::size_t at) {
  return icu_ ? icu_->following(icu_->line, at) : fallback_.nextLineBreak(at);
}

std::size_t PPBreakOpportunities::nextClusterEnd(std::size_t at) {
  return icu_ ? icu_->following(icu_->cluster, at) : fallback_.nextClusterEnd(at);
}

namespace {

template <class Next>
std::vector<std::size_t> allOf(std::string_view text, Next next) {
  std::vector<std::size_t> out;
  // An empty text gives an empty list.
  for (std::size_t at = 0; at < text.size();) out.push_back(at = next(at));
  return out;
}

}  // namespace

std::vector<std::size_t> PPLineBreaksOf(std::string_view text) {
  PPBreakOpportunities breaks(text);
  return allOf(text, [&](std::size_t at) { return breaks.nextLineBreak(at); });
}

std::vector<std::size_t> PPClusterEndsOf(std::string_view text) {
  PPBreakOpportunities breaks(text);
  return allOf(text, [&](std::size_t at) { return breaks.nextClusterEnd(at); });
}
