// Byte-level UTF-8 helpers for fixed-width text fields.
#pragma once

#include <cstddef>
#include <string_view>

// The longest prefix of `text` of at most `limit` bytes that does not end
// inside a well-formed multi-byte UTF-8 sequence. Bytes that are not part of
// a well-formed sequence count as characters of their own.
std::size_t PPUtf8CutLength(std::string_view text, std::size_t limit);

bool PPIsValidUtf8(std::string_view text);

// The length of the well-formed sequence that starts at text[at] (1 for
// ASCII), or 0 when none does.
std::size_t PPUtf8SequenceLength(std::string_view text, std::size_t at);
