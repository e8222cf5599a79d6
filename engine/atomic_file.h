// Writing a whole file so that a failure never destroys the previous one.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// disk and renames it over `path`. On any failure the temporary file is
// removed, the previous file stays as it was, and false is returned.
bool PPWriteFileAtomically(const std::string& path, std::string_view bytes);
