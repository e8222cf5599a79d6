#include "output/file_chooser.h"

#include <filesystem>
#include <system_error>

#include "engine/program_folder.h"

std::string PPStartFolderFor(const std::string& fileName) {
  std::error_code ec;
  if (!fileName.empty() && std::filesystem::is_regular_file(fileName, ec)) {
    std::string folder = std::filesystem::absolute(fileName, ec).parent_path().string();
    if (!ec && !folder.empty()) return folder.back() == '/' ? folder : folder + "/";
  }
  return PPProgramFolder();
}
