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
#include <limits>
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

std::size_t utf8Size(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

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

std::string tooLarge(std::uint64_t limit) {
  if (limit == kPPDocumentLimit) return "larger than 2 GiB";
  return "larger than " + std::to_string(limit) + " bytes";
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The size of `text` once every byte outside a well-formed UTF-8 sequence is
// its Windows-1252 character; the text's own size exactly when it is UTF-8.
std::uint64_t mixedUtf8Size(std::string_view text) {
  const Windows1252Forms& forms = windows1252Forms();
  std::uint64_t size = text.size();
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    // Plain ASCII, eight bytes at a time.
    std::uint64_t word;
    if (n - i >= 8 && (std::memcpy(&word, text.data() + i, 8), !(word & 0x8080808080808080ull))) {
      i += 8;
      continue;
    }
    const std::size_t length = PPUtf8SequenceLength(text, i);
    if (length == 0) size += forms[static_cast<unsigned char>(text[i])].size - 1u;
    i += length ? length : 1;
  }
  return size;
}

// The length of the well-formed sequence that ends just before `end` in
// d[0, end), or 0 when the byte there is a stray byte. A sequence starts at
// most three continuation bytes before its end, and sequences never overlap,
// so reading from the end finds those reading from the start finds.
std::size_t sequenceEndingAt(const char* d, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && isContinuation(d[start])) --start;
  if (isContinuation(d[start])) return 0;
  const std::size_t length = PPUtf8SequenceLength(std::string_view(d, end), start);
  return length == end - start ? length : 0;
}

// Every stray byte of `text` as its Windows-1252 character, the text growing
// to `size`: converted in place, from the end.
void convertStrayBytes(std::string& text, std::size_t size) {
  const Windows1252Forms& forms = windows1252Forms();
  std::size_t r = text.size(), w = size;
  text.resize(size);
  char* d = text.data();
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
    if (const std::size_t length = sequenceEndingAt(d, r)) {
      r -= length;
      w -= length;
      std::memmove(d + w, d + r, length);
      continue;
    }
    const Windows1252Form& form = forms[static_cast<unsigned char>(d[--r])];
    w -= form.size;
    for (unsigned k = 0; k < form.size; ++k) d[w + k] = form.bytes[k];
  }
}

// Appends the bytes [p, end), every line feed that does not follow a
// carriage return (appended before or now) gaining one.
void appendWithCrLf(std::string& out, const char* p, const char* end) {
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

// A document's bytes, given in pieces, as the engine's text: UTF-8 with each
// stray byte as its Windows-1252 character, or UTF-16 after its byte-order
// mark; a UTF-8 byte-order mark is dropped; every line feed that does not
// follow a carriage return gains one.
class DocumentDecoder {
 public:
  // With `crLf`, every line feed that does not follow a carriage return
  // gains one; without, the lines keep the ends they were read with.
  DocumentDecoder(std::uint64_t reserve, bool crLf) : crLf_(crLf) {
    PPCheckAddressSpaceFor(static_cast<std::size_t>(reserve));
    out_.reserve(static_cast<std::size_t>(reserve));
  }

  void feed(const char* p, std::size_t n) {
    const char* const end = p + n;
    while (form_ == Form::Unknown && p < end) {
      head_ += *p++;
      decide(false);
    }
    if (form_ == Form::Utf8) feedUtf8(p, end);
    if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) feedUtf16(p, end);
  }

  // The text given so far, its stray bytes not yet converted.
  std::size_t size() const { return out_.size(); }

  // Empty, with `text` set, or why not.
  std::string finish(std::uint64_t limit, std::string& text) {
    if (form_ == Form::Unknown) decide(true);
    if (form_ == Form::Utf8) {
      const std::uint64_t size = mixedUtf8Size(out_);
      if (size > limit) return tooLarge(limit);
      if (size != out_.size()) convertStrayBytes(out_, static_cast<std::size_t>(size));
    } else {
      // A half pair and a byte without its partner at the end.
      if (high_) put(0xFFFD);
      if (odd_ >= 0) put(0xFFFD);
      if (out_.size() > limit) return tooLarge(limit);
    }
    text = std::move(out_);
    return {};
  }

 private:
  enum class Form { Unknown, Utf8, Utf16Le, Utf16Be };

  // The form, from the first bytes, once they tell; at the end, whatever
  // they are.
  void decide(bool atEnd) {
    const std::string_view head = head_;
    const std::string_view marks[] = {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"};
    const Form forms[] = {Form::Utf16Le, Form::Utf16Be, Form::Utf8};
    std::size_t skip = 0;
    Form form = Form::Utf8;
    for (std::size_t m = 0; m < 3; ++m) {
      if (head.substr(0, marks[m].size()) == marks[m]) {
        form = forms[m];
        skip = marks[m].size();
        break;
      }
      if (!atEnd && head.size() < marks[m].size() && marks[m].substr(0, head.size()) == head)
        return;  // may still be this mark
    }
    form_ = form;
    const std::string rest = head_.substr(skip);
    head_.clear();
    feed(rest.data(), rest.size());
  }

  void feedUtf8(const char* p, const char* end) {
    if (crLf_)
      appendWithCrLf(out_, p, end);
    else
      out_.append(p, static_cast<std::size_t>(end - p));
  }

  void feedUtf16(const char* p, const char* end) {
    if (odd_ >= 0 && p < end) {
      unit(static_cast<unsigned char>(odd_), static_cast<unsigned char>(*p++));
      odd_ = -1;
    }
    for (; end - p >= 2; p += 2)
      unit(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]));
    if (p < end) odd_ = static_cast<unsigned char>(*p);
  }

  // A UTF-16 code unit from its two bytes in the file's order.
  void unit(unsigned char first, unsigned char second) {
    const auto u = static_cast<char16_t>(form_ == Form::Utf16Le ? first | second << 8
                                                                 : first << 8 | second);
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    if (high_) {
      const char32_t high = high_;
      high_ = 0;
      if (low) {
        put(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        return;
      }
      put(0xFFFD);  // a high surrogate without its low one
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_ = u;
    } else if (low) {
      put(0xFFFD);
    } else {
      if (crLf_ && u == '\n' && (out_.empty() || out_.back() != '\r')) out_ += '\r';
      put(u);
    }
  }

  void put(char32_t c) {
    if (c < 0x80) {
      out_ += static_cast<char>(c);
      return;
    }
    char bytes[4];
    std::size_t n;
    if (c < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      n = 2;
    } else if (c < 0x10000) {
      bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      n = 3;
    } else {
      bytes[0] = static_cast<char>(0xF0 | (c >> 18));
      n = 4;
    }
    for (std::size_t k = 1; k < n; ++k)
      bytes[k] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - k))) & 0x3F));
    out_.append(bytes, n);
  }

  bool crLf_;
  Form form_ = Form::Unknown;
  std::string head_;  // the first bytes, until they tell the form
  std::string out_;
  int odd_ = -1;       // a code unit's first byte, waiting for its second
  char16_t high_ = 0;  // a high surrogate, waiting for its low one
};

// The bytes of `fd` to its end as the engine's text, with `crLf` as the
// decoder takes it. `expected` (the file's size, when known) sizes the text,
// with room for a return every sixteen bytes, so that a regular file is
// mostly held once, in its final form.
std::string readText(int fd, std::uint64_t limit, std::uint64_t expected, bool crLf,
                     std::string& text) {
  constexpr std::size_t kChunk = std::size_t{1} << 18;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  DocumentDecoder decoder(expected + expected / 16 + 1, crLf);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.get(), kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return PPErrnoText(errno);
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) return tooLarge(limit);
    decoder.feed(chunk.get(), static_cast<std::size_t>(n));
    if (decoder.size() > limit) return tooLarge(limit);
  }
  return decoder.finish(limit, text);
}

// Reads what `path` names, once `st` (its status) has said it may be read.
std::string readOpened(const std::string& path, const struct stat& st, std::uint64_t limit,
                       bool crLf, std::string& text) {
  if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge(limit);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return PPErrnoText(errno);
  const std::uint64_t expected = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  std::string error = readText(fd, limit, expected, crLf, text);
  ::close(fd);
  return error;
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

std::string PPDocumentText(std::string_view bytes) {
  DocumentDecoder decoder(bytes.size() + bytes.size() / 16 + 1, true);
  decoder.feed(bytes.data(), bytes.size());
  std::string text;
  (void)decoder.finish(std::numeric_limits<std::uint64_t>::max(), text);  // no limit: the bytes are held already
  return text;
}

std::string PPLoneLineFeedsToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  appendWithCrLf(out, text.data(), text.data() + text.size());
  return out;
}

void PPMakeLoneLineFeedsCrLf(std::string& text) {
  std::size_t lone = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    lone += at == 0 || text[at - 1] != '\r';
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
