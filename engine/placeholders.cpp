/*
 * Turns a header or footer title into the text shown for it. The clock texts are made first, from
 * a given time or the current local one, and travel in the context with the page numbers and file
 * name. Expansion itself reads no clock, so titles expanded from one context show the same moment.
 */
#include "engine/placeholders.h"

#include <cstdio>

#include "engine/number_forms.h"

PPClockTexts PPClockTextsFor(const std::tm& t) {
  char date[32], time[32];
  // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 give month 01 and year 2024. The
  // remainders hold the fields to two and four digits.
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", (t.tm_mon + 1) % 100, t.tm_mday % 100,
                (t.tm_year + 1900) % 10000);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100,
                t.tm_sec % 100);
  return {date, time};
}

PPClockTexts PPClockTextsNow() {
  // Pages printed within the same second show the same texts: those of the
  // second before are kept for the thread.
  thread_local std::time_t last = static_cast<std::time_t>(-1);
  thread_local PPClockTexts texts;
  const std::time_t now = std::time(nullptr);
  // -1 is both the starting value of `last` and what a failed time() returns; without the second
  // test, a failure on the first call would return empty texts.
  if (now != last || now == static_cast<std::time_t>(-1)) {
    std::tm local{};
    localtime_r(&now, &local);
    texts = PPClockTextsFor(local);
    last = now;
  }
  return texts;
}

std::string PPExpandTitle(std::string_view title, const PPTitleContext& ctx) {
  if (title == "<dt>") return ctx.clock.PPDateText + "  " + ctx.clock.PPTimeText;
  if (title == "<t>") return ctx.clock.PPTimeText;
  if (title == "<d>") return ctx.clock.PPDateText;
  if (title == "<page>") return "Page" + PPNumberText(ctx.PPCurrentPage);
  if (title == "<pagen>")
    return "Page" + PPNumberText(ctx.PPCurrentPage) + " of " + std::to_string(ctx.PPMaxPages);
  if (title == "<filename>" || title == "<filepath>") {
    if (ctx.PPFileName.empty()) return "<No FileName>";
    if (title == "<filepath>") return std::string(ctx.PPFileName);
    // "docs/a.txt" gives "a.txt"; a name without a slash is shown whole.
    std::size_t slash = ctx.PPFileName.rfind('/');
    return std::string(slash == std::string_view::npos ? ctx.PPFileName
                                                       : ctx.PPFileName.substr(slash + 1));
  }
  return std::string(title);
}
