/*
 * Derives the folder from the /proc/self/exe link, whose target is the executable's full path, by
 * dropping the last component.
 */
#include "engine/program_folder.h"

#include <filesystem>
#include <system_error>

std::string PPProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}
