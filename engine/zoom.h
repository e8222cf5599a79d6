// Zoom levels 1 to 9 and their words.
#pragma once

#include <cstdint>
#include <string>

// One word per level, separated by single blanks, in a field of 47
// characters so that one blank follows the last word.
extern const char kPPZoomWords[48];

// Word n of the zoom words for level n, or the empty text outside 1 to 9.
std::string PPZoomWord(int32_t level);
// The per-cent scale of levels 4 to 9 (the number the word begins with); 0
// for the levels that fit the page to the view, and for levels outside 1 to 9.
int PPZoomPercent(int32_t level);
