// The order in which a line's parts show, by the Unicode bidirectional
// algorithm.
#pragma once

#include <cstddef>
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
