// PNG files put together byte by byte, for colour types and depths the
// toolkit doesn't write.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

inline uint32_t pngCrc(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void pngPutBE(QByteArray& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.append(static_cast<char>((v >> shift) & 0xFF));
}

inline void pngPutChunk(QByteArray& out, const char* type, const QByteArray& data) {
  pngPutBE(out, static_cast<uint32_t>(data.size()));
  const QByteArray body = QByteArray(type, 4) + data;
  out.append(body);
  pngPutBE(out, pngCrc(body));
}

struct PngLayout {
  int width, height;
  int colourType;  // 0 gray, 2 RGB, 3 palette, 4 gray and alpha, 6 RGBA
  int depth;
  QByteArray palette, transparency;  // PLTE and tRNS, when not empty
};

// A non-interlaced PNG whose rows `row(y, bytes)` appends, filter byte left out.
inline QByteArray pngOf(const PngLayout& l, const std::function<void(int, QByteArray&)>& row) {
  QByteArray out("\x89PNG\r\n\x1a\n", 8), ihdr, data;
  pngPutBE(ihdr, static_cast<uint32_t>(l.width));
  pngPutBE(ihdr, static_cast<uint32_t>(l.height));
  ihdr.append(static_cast<char>(l.depth));
  ihdr.append(static_cast<char>(l.colourType));
  ihdr.append(QByteArray(3, '\0'));
  pngPutChunk(out, "IHDR", ihdr);
  if (!l.palette.isEmpty()) pngPutChunk(out, "PLTE", l.palette);
  if (!l.transparency.isEmpty()) pngPutChunk(out, "tRNS", l.transparency);
  for (int y = 0; y < l.height; ++y) {
    data.append('\0');
    row(y, data);
  }
  pngPutChunk(out, "IDAT", qCompress(data).mid(4));  // the zlib stream without Qt's length
  pngPutChunk(out, "IEND", {});
  return out;
}
