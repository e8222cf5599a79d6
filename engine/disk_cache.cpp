/*
 * Stores each payload in a file named by a hash of its key, with the full key written inside so
 * that a read can tell a hash collision from a hit. Writing makes the folder, replaces the entry
 * atomically and then prunes the kind's oldest files; reading checks the header and key before it
 * touches the caller's payload. Failures on either path end quietly as a miss or as nothing kept.
 */
#include "engine/disk_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/atomic_file.h"

namespace {

constexpr char kMagic[8] = {'F', 'S', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr std::string_view kSuffix = ".entry";
// Largest entry read, so that a stray file cannot take the memory.
constexpr int64_t kMostBytes = int64_t{256} << 20;

uint64_t hashOf(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

std::string entryName(std::string_view key) {
  static const char* const hex = "0123456789abcdef";
  std::string name(16, '0');
  uint64_t h = hashOf(key);
  // Filled from the lowest four bits at the right, so leading zeros stay and each name has exactly
  // 16 digits, the length prune() looks for.
  for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = hex[h & 15];
  return name + std::string(kSuffix);
}

// Makes each missing folder of the path, private to the user.
bool makeFolders(const std::string& path) {
  // Starts at 1 to skip the root slash: "/a/b" makes "/a" at 2 and "/a/b" at 4, the end of the
  // path counting as a separator.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes back for a plain file of that name, so the finished path must still prove to
  // be a folder.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readWhole(const std::string& path, std::string& out) {
  // O_NONBLOCK keeps the open from waiting on a pipe, and O_NOFOLLOW refuses a symbolic link as
  // the last part. The type and size are then taken from the open descriptor, so they describe the
  // very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMostBytes;
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (ok && got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 bytes here means the file ended before the size fstat gave, so the entry
      // counts as unreadable.
      ok = n > 0;
      if (ok) got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

// Removes the least recently written entries beyond `most`.
void prune(const std::string& folder, std::size_t most) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::pair<int64_t, std::string>> entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    // Temporary files and strangers in the folder have other names and are neither counted nor
    // removed.
    if (name.size() != 16 + kSuffix.size() || name.substr(16) != kSuffix) continue;
    struct stat st {};
    std::string path = folder + "/" + std::string(name);
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      entries.emplace_back(int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
                           std::move(path));
  }
  ::closedir(dir);
  if (entries.size() <= most) return;
  std::sort(entries.begin(), entries.end());
  // The oldest sort first, equal times by path: with 5 entries and `most` 3, indexes 0 and 1 go.
  for (std::size_t i = 0; i + most < entries.size(); ++i) ::unlink(entries[i].second.c_str());
}

}  // namespace

std::string PPCacheFolder(std::string_view kind) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/folioscope/" + std::string(kind);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/folioscope/" + std::string(kind);
  return {};
}

bool PPReadCacheEntry(std::string_view kind, std::string_view key, std::string& payload) {
  const std::string folder = PPCacheFolder(kind);
  std::string bytes;
  if (folder.empty() || !readWhole(folder + "/" + entryName(key), bytes)) return false;
  // The magic, the key's length (eight bytes, the machine's order: a cache
  // lives on one machine), the key, the payload.
  uint64_t length = 0;
  const std::size_t head = sizeof kMagic + sizeof length;
  if (bytes.size() < head || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  std::memcpy(&length, bytes.data() + sizeof kMagic, sizeof length);
  // The size check above keeps the subtraction from wrapping, and this one keeps substr within the
  // bytes. A different key with the same hash fails the comparison and is a miss.
  if (length != key.size() || bytes.size() - head < key.size() ||
      std::string_view(bytes).substr(head, key.size()) != key)
    return false;
  payload.assign(bytes, head + key.size(), std::string::npos);
  return true;
}

void PPWriteCacheEntry(std::string_view kind, std::string_view key, std::string_view payload,
                       std::size_t most) {
  const std::string folder = PPCacheFolder(kind);
  if (folder.empty() || !makeFolders(folder)) return;
  const uint64_t length = key.size();
  std::string bytes(kMagic, sizeof kMagic);
  bytes.reserve(sizeof kMagic + sizeof length + key.size() + payload.size());
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
  bytes.append(key);
  bytes.append(payload);
  // Prunes only after a successful write, so a failed one costs no older entry. A key whose hash
  // collides replaces the other key's entry.
  if (PPWriteFileAtomically(folder + "/" + entryName(key), bytes).ok()) prune(folder, most);
}
