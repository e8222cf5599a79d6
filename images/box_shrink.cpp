/*
 * Averages boxes of source pixels into target pixels. The constructor works out where each target
 * column's run of source columns ends, and the three row methods feed one templated loop through a
 * layout type that knows how to read a pixel. That loop adds each run into the row of sums, and
 * finishRow turns the sums into pixels once the next source row belongs to another target row.
 * PPShrinkImage drives the same path over a picture already in memory.
 */
#include "images/box_shrink.h"

#include <algorithm>

namespace {

// A channel over white by its alpha, rounded.
uint32_t overWhite(uint32_t channel, uint32_t alpha) {
  // Adding 127 before the division rounds to nearest: black at alpha 128 gives (0 + 32385 + 127) /
  // 255 = 127.
  return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

struct Rgb {
  static constexpr int step = 3;
  static constexpr bool opaque = true;
  static uint32_t red(const uint8_t* p) { return p[0]; }
  static uint32_t green(const uint8_t* p) { return p[1]; }
  static uint32_t blue(const uint8_t* p) { return p[2]; }
  static uint32_t alpha(const uint8_t*) { return 255; }
};

// Takes the colour readers from Rgb and hides its step, opaque and alpha.
struct Rgba : Rgb {
  static constexpr int step = 4;
  static constexpr bool opaque = false;
  static uint32_t alpha(const uint8_t* p) { return p[3]; }
};

struct Argb {
  static constexpr int step = 1;
  static constexpr bool opaque = false;
  static uint32_t red(const QRgb* p) { return static_cast<uint32_t>(qRed(*p)); }
  static uint32_t green(const QRgb* p) { return static_cast<uint32_t>(qGreen(*p)); }
  static uint32_t blue(const QRgb* p) { return static_cast<uint32_t>(qBlue(*p)); }
  static uint32_t alpha(const QRgb* p) { return static_cast<uint32_t>(qAlpha(*p)); }
};

}  // namespace

PPBoxShrink::PPBoxShrink(QSize source, QSize target)
    : source_(source), target_(target), image_(target, QImage::Format_RGB32) {
  if (image_.isNull()) return;
  const int64_t sw = source.width(), tw = target.width();
  columnEnd_.assign(static_cast<std::size_t>(tw), 0);
  // Later columns overwrite earlier ones, so the last of each run stays: 5 columns into 2 map to
  // 0, 0, 0, 1, 1 and leave ends 3 and 5. With a target no wider than the source, no run is empty.
  for (int64_t x = 0; x < sw; ++x) columnEnd_[static_cast<std::size_t>(x * tw / sw)] = static_cast<int>(x + 1);
  sums_.assign(static_cast<std::size_t>(tw) * 3, 0);
}

void PPBoxShrink::addRgbRow(const uint8_t* rgb) { add<Rgb>(rgb); }
void PPBoxShrink::addRgbaRow(const uint8_t* rgba) { add<Rgba>(rgba); }
void PPBoxShrink::addRow(const QRgb* argb) { add<Argb>(argb); }

template <typename Layout, typename Unit>
void PPBoxShrink::add(const Unit* p) {
  // Rows past the last are ignored, since finishRow would otherwise write below the target
  // picture.
  if (!ready() || complete()) return;
  int x = 0;
  uint64_t* s = sums_.data();
  // A row's run of columns sums within 32 bits: at most a million bytes.
  for (const int end : columnEnd_) {
    uint32_t r = 0, g = 0, b = 0;
    for (; x < end; ++x, p += Layout::step) {
      const uint32_t a = Layout::alpha(p);
      if (Layout::opaque || a == 255) {
        r += Layout::red(p);
        g += Layout::green(p);
        b += Layout::blue(p);
      } else {
        r += overWhite(Layout::red(p), a);
        g += overWhite(Layout::green(p), a);
        b += overWhite(Layout::blue(p), a);
      }
    }
    s[0] += r;
    s[1] += g;
    s[2] += b;
    s += 3;
  }
  ++rowsInSums_;
  ++sourceRow_;
  // The target row of the next source row; a new one finishes this one.
  const int64_t next = int64_t{sourceRow_} * target_.height() / source_.height();
  // With 5 rows into 2, next becomes 3 * 2 / 5 = 1 after the third row, which finishes target row
  // 0.
  if (complete() || next != targetRow_) finishRow();
}

void PPBoxShrink::finishRow() {
  auto* line = reinterpret_cast<QRgb*>(image_.scanLine(targetRow_));
  int start = 0;
  for (int x = 0; x < target_.width(); ++x) {
    const int end = columnEnd_[static_cast<std::size_t>(x)];
    // The divisor is the box's pixel count, which varies between boxes when the sizes don't divide
    // evenly.
    const double per = 1.0 / (static_cast<double>(end - start) * rowsInSums_);
    start = end;
    uint64_t* s = &sums_[static_cast<std::size_t>(x) * 3];
    const auto mean = [per](uint64_t sum) {
      return std::min(255, static_cast<int>(static_cast<double>(sum) * per + 0.5));
    };
    line[x] = qRgb(mean(s[0]), mean(s[1]), mean(s[2]));
    // Cleared here so that the next target row starts from zero.
    s[0] = s[1] = s[2] = 0;
  }
  rowsInSums_ = 0;
  ++targetRow_;
}

QImage PPBoxShrink::take() {
  if (!complete()) return {};
  return std::move(image_);
}

QImage PPShrinkImage(const QImage& image, QSize target) {
  if (image.isNull() || target.isEmpty() || target.width() > image.width() ||
      target.height() > image.height())
    return {};
  const bool words =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
  // Other formats, premultiplied ones included, become the plain QRgb words that addRow expects.
  const QImage source = words ? image : image.convertToFormat(QImage::Format_ARGB32);
  if (source.isNull()) return {};
  PPBoxShrink shrink(source.size(), target);
  if (!shrink.ready()) return {};
  for (int y = 0; y < source.height(); ++y)
    shrink.addRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
  return shrink.take();
}
