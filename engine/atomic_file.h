// Writing a whole file so that a failure never destroys the previous one.
#pragma once

#include <string>
#include <string_view>

#include "engine/status.h"

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// disk and renames it over `path` (a pipe or a device is written into, see
// PPTemporaryFile). On any failure the temporary file is removed, the
// previous file stays as it was, and the cause is returned.
PPStatus PPWriteFileAtomically(const std::string& path, std::string_view bytes);
