// Reading a document file as the engine's 8-bit text.
#pragma once

#include <string>
#include <string_view>

// The file's bytes as UTF-8 text: a file that is not valid UTF-8 is taken as
// Windows-1252 and converted; every line feed not preceded by a carriage
// return becomes CR LF. Nothing else changes. False when it is not a file
// that can be read (`text` is then left as it was).
bool PPReadTextFile(const std::string& path, std::string& text);

// The conversions on their own, for bytes already read.
std::string PPWindows1252ToUtf8(std::string_view bytes);
std::string PPLoneLineFeedsToCrLf(std::string_view text);

// True for a path that names a regular file (or a link to one).
bool PPIsRegularFile(const std::string& path);
