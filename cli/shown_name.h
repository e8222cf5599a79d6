// File names as the program's lines show them.
#pragma once

#include <string>
#include <string_view>

// `name` as it is, unless it holds a control character (a line feed, a tab,
// an escape): then quoted as the shell's printf %q shows it, $'a\nb', so
// that the line stays one line and says which name it means.
std::string PPShownName(std::string_view name);
