/*
 * Compares the size and kind of an existing file with those of a settings record; a path that stat
 * cannot look up is not refused.
 */
#include "cli/preview_settings.h"

#include <sys/stat.h>

#include "engine/settings.h"

std::string PPSettingsWriteBackRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == kPPSettingsSize) return {};
  return path + " is not a settings file (" + std::to_string(st.st_size) + " bytes, not " +
         std::to_string(kPPSettingsSize) + "): read, but not written back";
}
