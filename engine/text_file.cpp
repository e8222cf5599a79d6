#include "engine/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/address_space.h"
#include "engine/utf8.h"

namespace {

// Code points of Windows-1252's bytes 0x80 to 0x9F; 0 where the code page
// leaves a byte undefined (kept as the C1 control of the same value).
const char16_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t windows1252CodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80]) return kHighControls[b - 0x80];
  return b;
}

std::uint64_t utf8Size(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

// Each byte's UTF-8 form, worked out once.
struct Windows1252Form {
  unsigned char size;
  char bytes[3];
};
using Windows1252Forms = std::array<Windows1252Form, 256>;

const Windows1252Forms& windows1252Forms() {
  static const Windows1252Forms forms = [] {
    Windows1252Forms f{};
    for (int b = 0; b < 256; ++b) {
      const char32_t c = windows1252CodePoint(static_cast<unsigned char>(b));
      Windows1252Form& form = f[static_cast<std::size_t>(b)];
      form.size = static_cast<unsigned char>(utf8Size(c));
      if (c < 0x80) {
        form.bytes[0] = static_cast<char>(c);
      } else if (c < 0x800) {
        form.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        form.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      } else {
        form.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        form.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        form.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return f;
  }();
  return forms;
}

std::uint64_t windows1252Utf8Size(std::string_view bytes) {
  const Windows1252Forms& forms = windows1252Forms();
  std::uint64_t size = bytes.size();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // Plain ASCII keeps its size, eight bytes at a time.
    uint64_t word;
    if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0)) {
      p += 8;
      continue;
    }
    size += forms[static_cast<unsigned char>(*p++)].size - 1u;
  }
  return size;
}

std::string tooLarge(std::uint64_t limit) {
  if (limit == kPPDocumentLimit) return "larger than 2 GiB";
  return "larger than " + std::to_string(limit) + " bytes";
}

// Appends `n` bytes read, every line feed that does not follow a carriage
// return (read before or now) gaining one.
void appendWithCrLf(std::string& out, const char* p, std::size_t n) {
  const char* const end = p + n;
  while (p < end) {
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!lf) {
      out.append(p, static_cast<std::size_t>(end - p));
      return;
    }
    out.append(p, static_cast<std::size_t>(lf - p));
    if (out.empty() || out.back() != '\r') out += '\r';
    out += '\n';
    p = lf + 1;
  }
}

// The text as Windows-1252 converted to UTF-8, in `size` bytes: in place,
// from the end, where the buffer has the room, else into a new one.
void convertWindows1252(std::string& raw, std::size_t size) {
  if (size > raw.capacity()) {
    raw = PPWindows1252ToUtf8(raw);
    return;
  }
  const Windows1252Forms& forms = windows1252Forms();
  std::size_t r = raw.size(), w = size;
  raw.resize(size);
  char* d = raw.data();
  // Writing runs ahead of reading by the growth still to come, so every byte
  // is read before it is written over; once there is none, the rest stays.
  while (w > r) {
    // Eight plain bytes move as one.
    if (r >= 8) {
      uint64_t word;
      std::memcpy(&word, d + r - 8, 8);
      if (!(word & 0x8080808080808080ull)) {
        r -= 8;
        w -= 8;
        std::memcpy(d + w, &word, 8);
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(d[--r]);
    const Windows1252Form& form = forms[b];
    w -= form.size;
    for (unsigned k = 0; k < form.size; ++k) d[w + k] = form.bytes[k];
  }
}

// The bytes of `fd` to its end as the engine's text: with `crLf`, every
// line feed that does not follow a carriage return gains one as it is read,
// else the bytes stay as they are; a document that is not UTF-8 is taken as
// Windows-1252. `expected` (the file's size, when known) sizes the text,
// with room for a sixteenth more (the returns gained, the Windows-1252 bytes
// that grow), so that a regular file is held once, in its final form.
std::string readText(int fd, std::uint64_t limit, std::uint64_t expected, bool crLf,
                     std::string& text) {
  constexpr std::size_t kChunk = std::size_t{1} << 18;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  std::string out;
  const std::size_t room = static_cast<std::size_t>(expected + expected / 16 + 1);
  PPCheckAddressSpaceFor(room);
  out.reserve(room);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.get(), kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return PPErrnoText(errno);
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) return tooLarge(limit);
    if (crLf)
      appendWithCrLf(out, chunk.get(), static_cast<std::size_t>(n));
    else
      out.append(chunk.get(), static_cast<std::size_t>(n));
    if (out.size() > limit) return tooLarge(limit);
  }
  if (!PPIsValidUtf8(out)) {
    // Line feeds and returns keep their bytes in the conversion.
    const std::uint64_t size = windows1252Utf8Size(out);
    if (size > limit) return tooLarge(limit);
    convertWindows1252(out, static_cast<std::size_t>(size));
  }
  text = std::move(out);
  return {};
}

// Reads what `path` names, once `st` (its status) has said it may be read.
std::string readOpened(const std::string& path, const struct stat& st, std::uint64_t limit,
                       bool crLf, std::string& text) {
  if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge(limit);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return PPErrnoText(errno);
  const std::uint64_t expected = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  return readText(fd, limit, expected, crLf, text);
}

bool isNullDevice(const struct stat& st) {
  struct stat null {};
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         st.st_rdev == null.st_rdev;
}

}  // namespace

// The names under which a shell hands over standard input or an open
// descriptor (a process substitution).
bool PPNamesOpenStream(const std::string& path) {
  return path == "/dev/stdin" || path.rfind("/dev/fd/", 0) == 0 ||
         path.rfind("/proc/self/fd/", 0) == 0;
}

std::string PPErrnoText(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EISDIR) return "is a folder";
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

namespace {

std::string readDocument(const std::string& path, std::uint64_t limit, bool crLf,
                         std::string& text) {
  struct stat st {};
  if (path.empty()) return "no such file";
  if (::stat(path.c_str(), &st) != 0) return PPErrnoText(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (isNullDevice(st)) {
    text.clear();
    return {};
  }
  if (!S_ISREG(st.st_mode) && !PPNamesOpenStream(path)) return "not a regular file";
  return readOpened(path, st, limit, crLf, text);
}

std::string readStream(int fd, std::uint64_t limit, bool crLf, std::string& text) {
  struct stat st {};
  std::uint64_t expected = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::uint64_t left = static_cast<std::uint64_t>(st.st_size - (at > 0 ? at : 0));
    if (left > limit) return tooLarge(limit);
    expected = left;
  }
  return readText(fd, limit, expected, crLf, text);
}

// The bytes read into `text`, held as read, unless reading failed.
std::string holdAsRead(std::string error, std::string& bytes, PPSharedText& text) {
  if (error.empty()) text = PPSharedText(std::move(bytes), PPLineEnds::kLineFeed);
  return error;
}

}  // namespace

std::string PPReadDocument(const std::string& path, std::string& text, std::uint64_t limit) {
  return readDocument(path, limit, true, text);
}

std::string PPReadDocumentStream(int fd, std::string& text, std::uint64_t limit) {
  return readStream(fd, limit, true, text);
}

std::string PPReadDocument(const std::string& path, PPSharedText& text, std::uint64_t limit) {
  std::string bytes;
  return holdAsRead(readDocument(path, limit, false, bytes), bytes, text);
}

std::string PPReadDocumentStream(int fd, PPSharedText& text, std::uint64_t limit) {
  std::string bytes;
  return holdAsRead(readStream(fd, limit, false, bytes), bytes, text);
}

std::string PPWindows1252ToUtf8(std::string_view bytes) {
  const Windows1252Forms& forms = windows1252Forms();
  const std::size_t size = static_cast<std::size_t>(windows1252Utf8Size(bytes));
  std::string out;
  out.resize(size);
  char* at = out.data();
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  while (from < end) {
    // Plain ASCII is copied eight bytes at a time.
    uint64_t word;
    if (end - from >= 8 && (std::memcpy(&word, from, 8), (word & 0x8080808080808080ull) == 0)) {
      std::memcpy(at, from, 8);
      at += 8;
      from += 8;
      continue;
    }
    const Windows1252Form& form = forms[static_cast<unsigned char>(*from++)];
    at[0] = form.bytes[0];
    if (form.size > 1) at[1] = form.bytes[1];
    if (form.size > 2) at[2] = form.bytes[2];
    at += form.size;
  }
  return out;
}

namespace {

std::size_t loneLineFeeds(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    n += at == 0 || text[at - 1] != '\r';
  return n;
}

}  // namespace

std::string PPLoneLineFeedsToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + loneLineFeeds(text));
  appendWithCrLf(out, text.data(), text.size());
  return out;
}

void PPMakeLoneLineFeedsCrLf(std::string& text) {
  const std::size_t lone = loneLineFeeds(text);
  if (lone == 0) return;
  std::size_t r = text.size(), w = r + lone;
  text.resize(w);
  char* d = text.data();
  // From the end, writing ahead of reading by the returns still to come.
  while (w > r) {
    const char c = d[--r];
    d[--w] = c;
    if (c == '\n' && (r == 0 || d[r - 1] != '\r')) d[--w] = '\r';
  }
}

bool PPReadTextFile(const std::string& path, std::string& text) {
  return PPIsRegularFile(path) && PPReadDocument(path, text).empty();
}

bool PPIsRegularFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
