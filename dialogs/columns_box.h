// A message box for a text of labelled values: each line "label<TAB>value"
// becomes a row of two aligned columns, an empty line a gap between groups.
// Values show without the blanks around them, whole as long as the screen
// leaves room for the box; one longer than that is cut in the middle, the
// whole value in its tooltip.
#pragma once

#include <string_view>

#include "dialogs/dialog_handles.h"

// The value column grows as wide as the screen allows, and at least to
// this many pixels before it cuts a value.
constexpr int kPPColumnsBoxValueWidth = 420;
// Control ids of row r (counted from 0): its label and its value.
constexpr int PPColumnsBoxLabelId(int row) { return 1000 + 2 * row; }
constexpr int PPColumnsBoxValueId(int row) { return 1001 + 2 * row; }

// Shows the box modally over `owner` with an OK button and no icon; lines
// are separated by CR LF (or LF), and a line break the text begins with
// shows nothing. An installed responder answers instead, asked for a
// message box with `text` as given.
void PPColumnsBox(PPHandle owner, std::string_view text, std::string_view title);
