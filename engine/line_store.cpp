/*
 * Packs lines into a byte stream in which each code is relative to the end of the last non-empty
 * line, and unpacks them with a cursor. reset() installs the text first, because only offsets into
 * it are stored; pushPiece() and pushEmpty() then append, each calling markIfDue() before it
 * counts a line. Reading by index starts at a mark or at the position the thread remembers, while
 * passes such as texts() decode straight through. A stamp ties a remembered position to the store
 * contents it came from.
 */
#include "engine/line_store.h"

#include <atomic>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t kMaxOffset = std::numeric_limits<uint32_t>::max();

// The codes' first bytes: 0GGLLLLL a line of L (1 to 31) bytes G (0 to 3)
// bytes on; 10NNNNNN a run of N + 1 empty lines; 110GGHHH LLLLLLLL a line of
// HHHLLLLLLLL (up to 2047) bytes G on; 111xxxxx, then how far on (signed)
// and the length as numbers of seven bits a byte, any line.
constexpr uint8_t kEmptyRun = 0x80, kMidLine = 0xC0, kLongLine = 0xE0;
// The first byte, then at most 10 bytes for a 64-bit gap and 5 for a 32-bit length, at seven bits
// each.
constexpr std::size_t kLongestCode = 1 + 10 + 5;

// Handed-out stamps start at 1, so the 0 in a thread's fresh `seen` matches no store.
std::atomic<uint64_t> lastStamp{0};

// Low seven bits first, the top bit set on all but the last byte: 300 becomes 0xAC 0x02.
std::size_t putNumber(uint8_t* out, std::size_t n, uint64_t value) {
  for (; value >= 0x80; value >>= 7) out[n++] = static_cast<uint8_t>(value | 0x80);
  out[n++] = static_cast<uint8_t>(value);
  return n;
}

uint64_t takeNumber(const uint8_t*& p) {
  uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    const uint8_t b = *p++;
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (b < 0x80) return value;
  }
}

// A signed number as an unsigned one, small either side of zero.
uint64_t zigzag(int64_t v) {
  // 0, -1, 1, -2 become 0, 1, 2, 3, so a short step backwards also takes few bytes.
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t unzigzag(uint64_t v) {
  return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

}  // namespace

PPLineStore::PPLineStore() { restamp(); }

// The copy takes a stamp of its own: both stores may grow differently to the same size, and a
// shared stamp would then let at() return the other's line.
PPLineStore::PPLineStore(const PPLineStore& other)
    : text_(other.text_), codes_(other.codes_), marks_(other.marks_), size_(other.size_),
      end_(other.end_), openRun_(other.openRun_) {
  restamp();
}

// The stamp moves along with the text and codes it describes, so remembered positions stay good;
// the emptied source gets a new one.
PPLineStore::PPLineStore(PPLineStore&& other) noexcept
    : text_(std::move(other.text_)), codes_(std::move(other.codes_)),
      marks_(std::move(other.marks_)), size_(other.size_), end_(other.end_),
      openRun_(other.openRun_), stamp_(other.stamp_) {
  other.size_ = 0;
  other.end_ = 0;
  other.openRun_ = 0;
  other.restamp();
}

PPLineStore& PPLineStore::operator=(const PPLineStore& other) {
  // Copies in full before moving in, so a failed allocation leaves this store as it was.
  if (this != &other) *this = PPLineStore(other);
  return *this;
}

PPLineStore& PPLineStore::operator=(PPLineStore&& other) noexcept {
  if (this == &other) return *this;
  text_ = std::move(other.text_);
  codes_ = std::move(other.codes_);
  marks_ = std::move(other.marks_);
  size_ = std::exchange(other.size_, 0);
  end_ = std::exchange(other.end_, 0);
  openRun_ = std::exchange(other.openRun_, 0);
  stamp_ = other.stamp_;
  other.restamp();
  return *this;
}

PPLineStore::PPLineStore(const std::vector<std::string>& lines) : PPLineStore() { *this = lines; }

// The texts are joined with nothing between them, so each gap is 0 and a line of up to 31 bytes
// takes one byte.
PPLineStore& PPLineStore::operator=(const std::vector<std::string>& lines) {
  auto text = std::make_shared<std::string>();
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size();
  text->reserve(total);
  for (const std::string& l : lines) text->append(l);
  reset(text, lines.size());
  std::size_t at = 0;
  for (const std::string& l : lines) {
    push(std::string_view(text->data() + at, l.size()));
    at += l.size();
  }
  return *this;
}

void PPLineStore::restamp() { stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

void PPLineStore::reset(std::shared_ptr<const std::string> text, std::size_t lines) {
  // Offsets and lengths are kept in 32 bits. Thrown before anything changes, so the old lines
  // survive.
  if (text && text->size() > kMaxOffset) throw std::length_error("lines beyond 4 GiB of text");
  text_ = std::move(text);
  codes_.clear();
  marks_.clear();
  marks_.reserve(lines / kLinesPerMark + 1);
  size_ = 0;
  end_ = 0;
  openRun_ = 0;
  restamp();
}

void PPLineStore::clear() { reset(nullptr); }

void PPLineStore::markIfDue() {
  if (size_ % kLinesPerMark != 0) return;
  if (codes_.size() > kMaxOffset) throw std::bad_alloc();
  marks_.push_back(Mark{static_cast<uint32_t>(codes_.size()), end_});
  openRun_ = 0;
}

void PPLineStore::push(std::string_view inText) {
  // An empty view may point anywhere, even to null, so it skips the range check below.
  if (inText.empty()) {
    pushEmpty(1);
    return;
  }
  const char* base = text_ ? text_->data() : nullptr;
  if (!base || inText.data() < base || inText.data() + inText.size() > base + text_->size())
    throw std::logic_error("a line outside the text of the lines");
  pushPiece(static_cast<uint32_t>(inText.data() - base), static_cast<uint32_t>(inText.size()));
}

void PPLineStore::pushPiece(uint32_t at, uint32_t length) {
  if (length == 0) {
    pushEmpty(1);
    return;
  }
  markIfDue();
  ++size_;
  openRun_ = 0;
  // Negative when a line lies before the previous one in the text, as after stableSort(); such a
  // line takes the long form.
  const int64_t gap = static_cast<int64_t>(at) - static_cast<int64_t>(end_);
  uint8_t code[kLongestCode];
  std::size_t n = 0;
  if (gap >= 0 && gap <= 3 && length <= 31) {
    // A gap of 2 and a length of 5 give 0x45.
    code[n++] = static_cast<uint8_t>(gap << 5 | length);
  } else if (gap >= 0 && gap <= 3 && length <= 2047) {
    // A gap of 2 and a length of 300 give 0xD1 0x2C: the length's upper three bits, then its lower
    // eight.
    code[n++] = static_cast<uint8_t>(kMidLine | gap << 3 | length >> 8);
    code[n++] = static_cast<uint8_t>(length & 0xFF);
  } else {
    code[n++] = kLongLine;
    n = putNumber(code, n, zigzag(gap));
    n = putNumber(code, n, length);
  }
  codes_.append(code, n);
  end_ = at + length;
}

void PPLineStore::pushEmpty(std::size_t count) {
  while (count > 0) {
    markIfDue();
    // A run ends at the next mark, so that a mark never falls inside one.
    const std::size_t n = std::min(count, kLinesPerMark - size_ % kLinesPerMark);
    if (openRun_) {
      uint8_t& run = codes_[openRun_ - 1];
      // The low six bits hold the count less one, so adding n gives the new count less one; ending
      // at the mark keeps this at 63 or below.
      run = static_cast<uint8_t>(kEmptyRun | ((run & 0x3F) + n));
    } else {
      codes_.push_back(static_cast<uint8_t>(kEmptyRun | (n - 1)));
      openRun_ = codes_.size();
    }
    size_ += n;
    count -= n;
  }
}

std::string_view PPLineStore::next(Cursor& c) const {
  // An empty line is still a view into the text, never a null pointer.
  const char* base = text_ ? text_->data() : "";
  if (c.emptyLeft) {
    --c.emptyLeft;
    return std::string_view(base, 0);
  }
  const uint8_t* p = codes_.data() + c.code;
  const uint8_t b = *p++;
  int64_t gap = 0;
  uint32_t length = 0;
  if (b < kEmptyRun) {
    gap = b >> 5;
    length = b & 0x1F;
  } else if (b < kMidLine) {
    c.code += 1;
    // This call returns the first of the N + 1 lines, leaving N. The end stays put, as pushEmpty()
    // leaves it too.
    c.emptyLeft = b & 0x3F;
    return std::string_view(base, 0);
  } else if (b < kLongLine) {
    gap = (b >> 3) & 3;
    length = static_cast<uint32_t>((b & 7) << 8 | *p++);
  } else {
    gap = unzigzag(takeNumber(p));
    length = static_cast<uint32_t>(takeNumber(p));
  }
  c.code = static_cast<std::size_t>(p - codes_.data());
  const uint32_t at = static_cast<uint32_t>(c.end + gap);
  c.end = at + length;
  return std::string_view(base + at, length);
}

// Needs i below size(), since the marks are indexed unchecked.
std::string_view PPLineStore::at(std::size_t i) const {
  // The line this thread asked for last and where the next begins, so that
  // lines asked for in order, each once or more, are decoded once.
  struct Seen {
    uint64_t stamp;
    std::size_t size, next;
    Cursor cursor;
    std::string_view line;
  };
  // One memory per thread, shared by all stores. The size is compared beside the stamp because
  // pushing does not restamp, yet may lengthen the very run the cursor stands in.
  static thread_local Seen seen{0, 0, 0, {}, {}};
  const bool same = seen.stamp == stamp_ && seen.size == size_;
  if (same && seen.next == i + 1) return seen.line;
  Cursor c;
  if (same && seen.next == i) {
    c = seen.cursor;
  } else {
    const Mark& m = marks_[i / kLinesPerMark];
    c = Cursor{m.code, m.end, 0};
    for (std::size_t skip = i % kLinesPerMark; skip > 0; --skip) (void)next(c);
  }
  const std::string_view line = next(c);
  seen = Seen{stamp_, size_, i + 1, c, line};
  return line;
}

std::vector<std::pair<uint32_t, uint32_t>> PPLineStore::pieces() const {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  out.reserve(size_);
  const char* base = text_ ? text_->data() : "";
  eachLine([&](std::string_view line) {
    // Empty lines come out as offset 0 and length 0, which pushPiece() turns back into an empty
    // line.
    out.emplace_back(line.empty() ? 0 : static_cast<uint32_t>(line.data() - base),
                     static_cast<uint32_t>(line.size()));
    return true;
  });
  return out;
}

std::size_t PPLineStore::bytesHeld() const { return codes_.size() + marks_.size() * sizeof(Mark); }

std::vector<std::string> PPLineStore::texts() const {
  std::vector<std::string> out;
  out.reserve(size());
  eachLine([&](std::string_view line) {
    out.emplace_back(line);
    return true;
  });
  return out;
}

bool operator==(const PPLineStore& a, const PPLineStore& b) {
  if (a.size() != b.size()) return false;
  // Compares decoded texts side by side, since equal lines can have different codes when their
  // gaps differ.
  PPLineStore::Cursor other;
  return a.eachLine([&](std::string_view line) { return line == b.next(other); });
}

bool operator==(const PPLineStore& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  return a.eachLine([&](std::string_view line) { return line == b[i++]; });
}

std::ostream& operator<<(std::ostream& out, const PPLineStore& lines) {
  out << lines.size() << " lines {";
  for (std::size_t i = 0; i < lines.size() && i < 20; ++i) out << (i ? ", \"" : " \"") << lines[i] << '"';
  if (lines.size() > 20) out << ", ...";
  return out << " }";
}
