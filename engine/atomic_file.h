// Writing a whole file so that a failure never destroys the previous one.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// disk and renames it over `path` (a pipe or a device is written into, see
// PPTemporaryFile). On any failure the temporary file is removed, the
// previous file stays as it was, `why` (when given) gets the cause, and
// false is returned.
bool PPWriteFileAtomically(const std::string& path, std::string_view bytes,
                           std::string* why = nullptr);
