// The settings file: the raw 4408 bytes of the host's record.
#pragma once

#include <string>

#include "engine/settings.h"

// The record the host starts with: the defaults for `context`, with the
// settings file read over them when it exists (a shorter file keeps the
// defaults for the rest, a longer one gives its first 4408 bytes).
PPSettings HostLoadSettings(const PPHostContext& context, const std::string& path);

// Writes the record through a temporary file; false when that failed, and
// the previous file is then whole.
bool HostSaveSettings(const PPSettings& settings, const std::string& path);
