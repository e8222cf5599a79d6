/*
 * Finds a level's word by walking the blanks of one table, and takes the percentage from that same
 * word, so the two always agree.
 */
#include "engine/zoom.h"

#include "engine/number_forms.h"

const char kPPZoomWords[48] = "Page DualPage Width 25% 50% 75% 100% 200% 400% ";

std::string PPZoomWord(int32_t level) {
  if (level < 1 || level > 9) return {};
  std::string_view words(kPPZoomWords, sizeof kPPZoomWords - 1);
  std::size_t start = 0;
  // Level 3 moves start from 0 to 5 to 14, where "Width" begins.
  for (int32_t n = 1; n < level; ++n) start = words.find(' ', start) + 1;
  return std::string(words.substr(start, words.find(' ', start) - start));
}

int PPZoomPercent(int32_t level) {
  return level >= 4 && level <= 9 ? PPIntFromText(PPZoomWord(level)) : 0;
}
