/*
 * Finds the folder that the program's files are read from. The running executable's path gives its
 * folder, and a marker file there decides between that folder and a data folder reached from it by
 * a relative path.
 */
#include "engine/program_folder.h"

#include <filesystem>
#include <system_error>

#include "engine/install_layout.h"

namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

PPProgramPlace PPProgramPlaceOf(const std::string& executableFolder) {
  const std::string folder = withSlash(executableFolder);
  std::error_code ec;
  // With an error code, exists() gives false instead of throwing, so a folder that can't be
  // examined counts as installed.
  if (std::filesystem::exists(folder + kPPPortableMark, ec)) return {folder, true};
  const std::filesystem::path data = std::filesystem::path(folder) / kPPDataFolderFromPrograms;
  // Normalising works on the path's text alone; the data folder need not exist.
  return {withSlash(data.lexically_normal().string()), false};
}

std::string PPExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "./";
  return withSlash(exe.parent_path().string());
}

PPProgramPlace PPRunningProgramPlace() { return PPProgramPlaceOf(PPExecutableFolder()); }

std::string PPProgramFolder() { return PPRunningProgramPlace().folder; }
