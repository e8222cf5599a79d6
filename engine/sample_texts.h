// The text blocks of the demonstration and sample documents.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The download page address: FOLIOSCOPE_DOWNLOAD_URL when set, else our own.
std::string PPDownloadAddress();

std::string PPWelcomeBlock();  // prose, several paragraphs
std::string PPPagedBlock();    // prose with ".Page" break lines
std::string PPLettersBlock();  // short indented lines for sorting
std::string PPCodeBlock();     // short program-like lines

// `block` repeated `times` times in one allocation, with CR LF pairs trimmed
// from both ends.
std::string PPRepeatTrimmed(std::string_view block, std::size_t times);
