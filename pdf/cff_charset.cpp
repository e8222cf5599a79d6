#include "pdf/cff_charset.h"

#include <cstddef>

namespace {

class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  bool has(std::size_t at, std::size_t count) const {
    return at <= data_.size() && count <= data_.size() - at;
  }
  uint32_t u8(std::size_t at) const { return static_cast<uint8_t>(data_[at]); }
  uint32_t u16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
  // An unsigned number of `size` bytes, 1 to 4.
  uint32_t sized(std::size_t at, uint32_t size) const {
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i) value = value << 8 | u8(at + i);
    return value;
  }

 private:
  std::string_view data_;
};

// An INDEX of the table: its element count and where its elements lie.
struct Index {
  uint32_t count = 0;
  std::size_t end = 0;  // the first byte after it
  std::size_t firstStart = 0, firstEnd = 0;  // its first element
};

bool readIndex(const Bytes& bytes, std::size_t at, Index& index) {
  if (!bytes.has(at, 2)) return false;
  index.count = bytes.u16(at);
  if (index.count == 0) {
    index.end = at + 2;
    return true;
  }
  if (!bytes.has(at + 2, 1)) return false;
  const uint32_t offSize = bytes.u8(at + 2);
  const std::size_t offsets = at + 3;
  if (offSize < 1 || offSize > 4 || !bytes.has(offsets, (index.count + 1) * offSize)) return false;
  // Offsets count from the byte before the elements.
  const std::size_t base = offsets + (index.count + 1) * offSize - 1;
  const uint32_t first = bytes.sized(offsets, offSize);
  const uint32_t second = bytes.sized(offsets + offSize, offSize);
  const uint32_t last = bytes.sized(offsets + index.count * offSize, offSize);
  if (first < 1 || second < first || last < second || !bytes.has(base, last)) return false;
  index.firstStart = base + first;
  index.firstEnd = base + second;
  index.end = base + last;
  return true;
}

// The Top DICT entries read here.
struct TopDict {
  bool cidKeyed = false;
  int64_t charset = 0;  // the predefined ISOAdobe charset unless given
  int64_t charStrings = -1;
};

// Reads one DICT operand at `at`; false on a byte that starts none.
bool readOperand(const Bytes& bytes, std::size_t end, std::size_t& at, int64_t& value) {
  const uint32_t b0 = bytes.u8(at);
  auto need = [&](std::size_t count) { return at + count <= end; };
  if (b0 >= 32 && b0 <= 246) {
    value = static_cast<int64_t>(b0) - 139;
    at += 1;
  } else if (b0 >= 247 && b0 <= 254) {
    if (!need(2)) return false;
    const int64_t high = b0 <= 250 ? b0 - 247 : b0 - 251;
    const int64_t magnitude = high * 256 + bytes.u8(at + 1) + 108;
    value = b0 <= 250 ? magnitude : -magnitude;
    at += 2;
  } else if (b0 == 28) {
    if (!need(3)) return false;
    value = static_cast<int16_t>(bytes.u16(at + 1));
    at += 3;
  } else if (b0 == 29) {
    if (!need(5)) return false;
    value = static_cast<int32_t>(bytes.sized(at + 1, 4));
    at += 5;
  } else if (b0 == 30) {
    // A real number, of nibbles up to the one that ends it; no entry read
    // here takes one.
    value = 0;
    for (++at; at < end; ++at) {
      const uint32_t b = bytes.u8(at);
      if ((b >> 4) == 0xF || (b & 0xF) == 0xF) break;
    }
    if (at >= end) return false;
    ++at;
  } else {
    return false;
  }
  return true;
}

bool readTopDict(const Bytes& bytes, std::size_t at, std::size_t end, TopDict& dict) {
  int64_t last = 0;  // the operand before the operator
  while (at < end) {
    const uint32_t b0 = bytes.u8(at);
    if (b0 > 21) {
      if (!readOperand(bytes, end, at, last)) return false;
      continue;
    }
    uint32_t op = b0;
    if (b0 == 12) {
      if (at + 1 >= end) return false;
      op = 1200 + bytes.u8(at + 1);
      ++at;
    }
    ++at;
    if (op == 1230) dict.cidKeyed = true;  // ROS
    if (op == 15) dict.charset = last;
    if (op == 17) dict.charStrings = last;
  }
  return true;
}

// The CIDs of the glyphs after glyph 0 from a custom charset at `at`.
bool readCids(const Bytes& bytes, std::size_t at, std::vector<uint16_t>& cids) {
  if (!bytes.has(at, 1)) return false;
  const uint32_t format = bytes.u8(at++);
  std::size_t glyph = 1;
  if (format == 0) {
    if (!bytes.has(at, 2 * (cids.size() - 1))) return false;
    for (; glyph < cids.size(); ++glyph, at += 2)
      cids[glyph] = static_cast<uint16_t>(bytes.u16(at));
    return true;
  }
  if (format != 1 && format != 2) return false;
  const std::size_t rangeSize = format == 1 ? 3 : 4;
  while (glyph < cids.size()) {
    if (!bytes.has(at, rangeSize)) return false;
    const uint32_t first = bytes.u16(at);
    const uint32_t left = format == 1 ? bytes.u8(at + 2) : bytes.u16(at + 2);
    at += rangeSize;
    for (uint32_t i = 0; i <= left && glyph < cids.size(); ++i, ++glyph)
      cids[glyph] = static_cast<uint16_t>(first + i);
  }
  return true;
}

}  // namespace

PPStatus PPReadCffCharset(std::string_view table, PPCffCharset& charset) {
  const PPStatus broken = PPStatus::failure("the face's CFF table cannot be read");
  const Bytes bytes(table);
  charset = PPCffCharset{};
  if (!bytes.has(0, 4) || bytes.u8(0) != 1) return broken;
  Index names, top, charStrings;
  if (!readIndex(bytes, bytes.u8(2), names) || !readIndex(bytes, names.end, top) ||
      top.count == 0)
    return broken;
  TopDict dict;
  if (!readTopDict(bytes, top.firstStart, top.firstEnd, dict) || dict.charStrings < 0 ||
      !readIndex(bytes, static_cast<std::size_t>(dict.charStrings), charStrings) ||
      charStrings.count == 0)
    return broken;
  charset.glyphs = charStrings.count;
  charset.cidKeyed = dict.cidKeyed;
  if (!dict.cidKeyed) return {};
  charset.cids.assign(charStrings.count, 0);
  // The ISOAdobe charset gives each glyph its own id; the expert ones have
  // no place in a CID-keyed font.
  if (dict.charset == 0) {
    for (std::size_t glyph = 0; glyph < charset.cids.size(); ++glyph)
      charset.cids[glyph] = static_cast<uint16_t>(glyph);
    return {};
  }
  if (dict.charset < 3 || !readCids(bytes, static_cast<std::size_t>(dict.charset), charset.cids))
    return broken;
  return {};
}
