// Shrinking a picture while its rows arrive, one at a time from the top:
// each source pixel is laid over white by its alpha and added into the
// target pixel its position falls in (x * w / W, y * h / H), and a target
// row is finished as soon as its last source row has come. It holds the
// target picture and one row of sums.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class PPBoxShrink {
 public:
  // `target` is no larger than `source` on either side; both are not empty.
  PPBoxShrink(QSize source, QSize target);

  // False when the target picture could not be allocated.
  bool ready() const { return !image_.isNull(); }
  // The next source row, source width pixels: three bytes each (red,
  // green, blue), four (red, green, blue, alpha; not premultiplied), or
  // QRgb words (not premultiplied).
  void addRgbRow(const uint8_t* rgb);
  void addRgbaRow(const uint8_t* rgba);
  void addRow(const QRgb* argb);
  // Whether every source row has been added.
  bool complete() const { return sourceRow_ == source_.height(); }
  // The target picture, RGB32; null before every row has come.
  QImage take();

 private:
  template <typename Layout, typename Unit>
  void add(const Unit* row);
  void finishRow();

  QSize source_, target_;
  QImage image_;
  std::vector<int> columnEnd_;  // one past the last source column of each target column
  std::vector<uint64_t> sums_;  // red, green, blue of each target column
  int sourceRow_ = 0, targetRow_ = 0;
  uint32_t rowsInSums_ = 0;
};

// A decoded picture shrunk to `target` as PPBoxShrink does; null when the
// target is larger on a side or can't be allocated.
QImage PPShrinkImage(const QImage& image, QSize target);
