/*
 * Reads the host's record over its defaults and writes it back.
 */
#include "host/host_settings_file.h"

#include <filesystem>
#include <system_error>

PPSettings HostLoadSettings(const PPHostContext& context, const std::string& path) {
  PPSettings s = PPDefaultSettings(context);
  std::error_code ec;
  // With ec given, a path that can't be examined counts as no file instead of throwing.
  if (std::filesystem::is_regular_file(path, ec)) PPLoadSettingsFile(s, path);
  return s;
}

bool HostSaveSettings(const PPSettings& settings, const std::string& path) {
  return PPSaveSettingsFile(settings, path);
}
