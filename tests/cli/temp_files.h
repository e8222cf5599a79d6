// Files of one test, removed however it ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/program_run.h"

namespace cli_test {

struct TempFiles {
  std::vector<fs::path> paths;
  TempFiles() = default;
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;
  ~TempFiles() {
    std::error_code ignored;
    for (const fs::path& p : paths) fs::remove_all(p, ignored);
  }
  // A unique path in the test's folder, removed with the others.
  fs::path add(const std::string& name) { return paths.emplace_back(temp(name)); }
};

}  // namespace cli_test
