// The order in which a line's parts show, by the Unicode bidirectional
// algorithm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// A part of a line: its bytes [first, second), parts in logical order,
// together covering the line.
using PPLinePart = std::pair<std::size_t, std::size_t>;

// Whether the line holds a right-to-left character or a bidirectional control.
bool PPNeedsVisualOrder(std::string_view line);

// The parts' indices in visual order, left to right, with the paragraph's
// direction taken from its first strong character. Each part is placed by
// its first character in visual order; a part of one embedding level (as the
// shaped runs are) shows as a whole.
std::vector<std::size_t> PPVisualOrder(std::string_view line, const std::vector<PPLinePart>& parts);

// Whether the paragraph reads right to left: its first strong character,
// outside isolates, is a right-to-left one.
bool PPRightToLeftParagraph(std::string_view line);

// The embedding levels of the line, resolved in a paragraph of the
// direction given, trailing blanks and tabs at the paragraph's level: one a
// byte, each byte at its character's level.
void PPEmbeddingLevels(std::string_view line, bool rightToLeft, std::vector<uint8_t>& levels);

// The indices of parts of the levels given, in logical order, in the order
// they show, left to right: each run of parts at a level or above reversed,
// from the highest level down to the lowest odd one.
void PPReorderLevels(const std::vector<uint8_t>& levels, std::vector<std::size_t>& order);
