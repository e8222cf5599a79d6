// Checks the picture tests share: a bitmap's colour, colours alike within a
// tolerance, and the largest address space the process has held.
#pragma once

#include <QFile>
#include <cstdint>

#include "compose/bitmap.h"

inline uint32_t rgbAt(const PPBitmap& b, int x, int y) { return b.image().pixel(x, y) & 0xFFFFFFu; }

// Channels of two colours differ by at most `tolerance` (lossy formats).
inline bool similar(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// From /proc, in kilobytes.
inline long peakVirtualKilobytes() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmPeak:")) return line.mid(7).trimmed().split(' ').value(0).toLong();
  return 0;
}
