/*
 * Finds the folder in which a file dialog starts, resolving a relative name against the current
 * directory.
 */
#include "output/file_chooser.h"

#include <filesystem>
#include <system_error>

#include "engine/text_file.h"

std::string PPStartFolderFor(const std::string& fileName, const std::string& otherwise) {
  if (PPIsRegularFile(fileName)) {
    std::error_code ec;
    std::string folder = std::filesystem::absolute(fileName, ec).parent_path().string();
    // The root folder already ends in "/" and must not get a second one.
    if (!ec && !folder.empty()) return folder.back() == '/' ? folder : folder + "/";
  }
  return otherwise;
}
