// Scratch folders of tests: made new and unique under the temporary folder,
// removed with everything in them however the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

// A folder of its own, "<prefix>XXXXXX" in the test's temporary folder,
// removed with what it holds when this goes; std::system_error when it
// cannot be made. A copy of the process made by fork leaves it to the
// process that made it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "scratch-") : owner_(getpid()) {
    std::string pattern = testing::TempDir() + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    if (getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  pid_t owner_;
};

}  // namespace support
