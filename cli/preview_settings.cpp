#include "cli/preview_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>

#include "cli/shown_name.h"
#include "engine/temporary_file.h"

namespace {

// The bytes of a record-sized file, read from `fd` at its start.
std::string recordBytes(int fd) {
  std::string bytes(kPPSettingsSize, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool sameFile(const PPSettingsFileState& a, const PPSettingsFileState& b) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
         static_cast<std::size_t>(a.size) == kPPSettingsSize && a.bytes.size() == kPPSettingsSize &&
         a.bytes == b.bytes;
}

// Writes the record over the file (Replace) or only where none is
// (Exclusive); false with `taken` when a file came meanwhile.
PPStatus writeRecord(const PPSettings& s, const std::string& path, PPCommitMode mode,
                     bool& taken) {
  PPTemporaryFile file(path);
  const std::string_view bytes(reinterpret_cast<const char*>(&s), sizeof s);
  if (file.ok() && file.write(bytes) && file.sync() && file.commit(mode))
    return PPStatus::success();
  taken = file.error() == EEXIST && mode == PPCommitMode::Exclusive;
  std::string why = file.errorText();
  if (why.empty()) why = "it could not be written";
  why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return PPStatus::failure(why);
}

}  // namespace

std::string PPSettingsWriteBackRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == kPPSettingsSize) return {};
  return PPShownName(path) + " is not a settings file (" + std::to_string(st.st_size) +
         " bytes, not " + std::to_string(kPPSettingsSize) + "): read, but not written back";
}

PPSettingsFileState PPSettingsFileStateOf(const std::string& path) {
  PPSettingsFileState state;
  if (path.empty()) return state;
  struct stat st {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // A file that cannot be opened is there all the same.
    state.exists = ::stat(path.c_str(), &st) == 0;
    state.size = state.exists ? st.st_size : 0;
    return state;
  }
  if (::fstat(fd, &st) == 0) {
    state.exists = true;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modified = st.st_mtim;
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == kPPSettingsSize)
      state.bytes = recordBytes(fd);
  }
  ::close(fd);
  return state;
}

PPStatus PPWriteSettingsBack(const PPSettings& s, const std::string& path,
                             const PPSettingsFileState& read) {
  const PPStatus changed = PPStatus::failure(PPShownName(path) +
                                             " changed while the preview was open; the settings "
                                             "were not written back");
  if (!sameFile(read, PPSettingsFileStateOf(path))) return changed;
  bool taken = false;
  const PPCommitMode mode = read.exists ? PPCommitMode::Replace : PPCommitMode::Exclusive;
  if (const PPStatus written = writeRecord(s, path, mode, taken); !written.ok())
    return taken ? changed
                 : PPStatus::failure("cannot write settings file: " + PPShownName(path) + ": " +
                                     written.error);
  return PPStatus::success();
}
