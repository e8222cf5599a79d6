// Helpers of the hostile-input tests: a private folder, a file size limit,
// and the record's bytes compared field range by field range.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings.h"

namespace hostile {

namespace fs = std::filesystem;

// A folder of its own for one test, removed afterwards.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test)
      if (c == '/') c = '_';
    path = fs::path(testing::TempDir()) / ("hostile-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// While it lives, no file of this process grows beyond `bytes`: a write
// past the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  bool ok() const { return ok_; }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit old_ {};
  void (*handler_)(int) = SIG_DFL;
  bool ok_ = false;
};

// Byte ranges of the record, [offset, offset + size).
using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

#define HOSTILE_FIELD(name) \
  std::make_pair(offsetof(PPSettings, name), sizeof(PPSettings::name))

// What a preview run writes into its record by design: the dialog's
// placement, the attached printer, its paper, and the screen font sizes.
inline Ranges engineWrittenFields() {
  return {HOSTILE_FIELD(PPDialogX),          HOSTILE_FIELD(PPDialogY),
          HOSTILE_FIELD(PPDialogH),          HOSTILE_FIELD(PPDialogW),
          HOSTILE_FIELD(PPPrinterName),      HOSTILE_FIELD(PPPaperWidth),
          HOSTILE_FIELD(PPPaperHeight),      HOSTILE_FIELD(PPBodyScreenSize),
          HOSTILE_FIELD(PPHeaderScreenSize), HOSTILE_FIELD(PPFooterScreenSize)};
}

// The offsets at which `a` and `b` differ outside `skipped`.
inline std::vector<std::size_t> differences(const PPSettings& a, const PPSettings& b,
                                            const Ranges& skipped) {
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < sizeof(PPSettings); ++i) {
    bool skip = false;
    for (const auto& r : skipped) skip = skip || (i >= r.first && i < r.first + r.second);
    if (!skip && x[i] != y[i]) at.push_back(i);
  }
  return at;
}

}  // namespace hostile
