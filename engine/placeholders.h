// Header and footer title placeholders.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/settings.h"

// The moment of one page composition, as the titles show it.
struct PPClockTexts {
  std::string PPDateText;  // MM-DD-YYYY
  std::string PPTimeText;  // HH:MM:SS
};

PPClockTexts PPClockTextsFor(const std::tm& local);
PPClockTexts PPClockTextsNow();

struct PPTitleContext {
  PPClockTexts clock;
  int32_t PPCurrentPage = 1;
  int32_t PPMaxPages = 1;
  std::string_view PPFileName;
};

// What a title stands for: one of the keywords as the whole title, or the
// title itself, compared byte for byte. "<filename>" gives the part after
// the last "/".
std::string PPExpandTitle(std::string_view title, const PPTitleContext& ctx);
// A title field of the record, read up to its first zero byte.
template <std::size_t N>
std::string PPExpandTitle(const char (&field)[N], const PPTitleContext& ctx) {
  return PPExpandTitle(PPReadText(field), ctx);
}
