#include "images/image_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "images/box_shrink.h"
#include "images/decoder_output.h"
#include "images/picture_cache.h"
#include "images/png_rows.h"
#include "images/resolution.h"

namespace {

bool withinBound(QSize s) {
  return s.width() <= kPPMaxImageSide && s.height() <= kPPMaxImageSide &&
         int64_t{s.width()} * s.height() <= kPPMaxImagePixels;
}

// The largest size within the bound with the picture's proportions.
QSize boundedSize(QSize natural) {
  const double w = natural.width(), h = natural.height();
  const double f = std::min({1.0, kPPMaxImageSide / w, kPPMaxImageSide / h,
                             std::sqrt(static_cast<double>(kPPMaxImagePixels) / (w * h))});
  if (f >= 1.0) return natural;
  int bw = std::max(1, static_cast<int>(std::floor(w * f)));
  int bh = std::max(1, static_cast<int>(std::floor(h * f)));
  while (int64_t{bw} * bh > kPPMaxImagePixels) (bw >= bh ? bw : bh) -= 1;
  return {bw, bh};
}

// The size to read a picture beyond the bound at: the largest of the scales
// 7/8 down to 1/8 whose rounded-up size is within the bound, taken rounded
// down. A decoder that scales while decoding (JPEG) works at these eighths
// and then holds no more than the bound; at another size it would decode
// at the next larger eighth. Without such a scale, the plain bounded size.
QSize readingSize(QSize natural) {
  const int64_t w = natural.width(), h = natural.height();
  for (int64_t m = 7; m >= 1; --m) {
    const QSize up(static_cast<int>((w * m + 7) / 8), static_cast<int>((h * m + 7) / 8));
    const QSize down(static_cast<int>(w * m / 8), static_cast<int>(h * m / 8));
    if (withinBound(up) && !down.isEmpty()) return down;
  }
  return boundedSize(natural);
}

// Within `fit`, proportions kept: the side furthest over it sets the scale.
// An empty fit leaves the size alone.
QSize fitWithin(QSize size, QSize fit) {
  if (fit.isEmpty() || (size.width() <= fit.width() && size.height() <= fit.height()))
    return size;
  const double f = std::min(static_cast<double>(fit.width()) / size.width(),
                            static_cast<double>(fit.height()) / size.height());
  const auto side = [f](int natural, int most) {
    return std::clamp(static_cast<int>(std::lround(natural * f)), 1, most);
  };
  return {side(size.width(), fit.width()), side(size.height(), fit.height())};
}

// The size a picture is read at: within the bound, then within the fit.
QSize targetSize(QSize natural, QSize fit) {
  return fitWithin(withinBound(natural) ? natural : readingSize(natural), fit);
}

// Qt's JPEG reader decodes at the eighth M/8 of the natural size that
// ceil(8 / f) gives, f the smaller ratio of natural to asked size, as libjpeg
// rounds it (up), and then scales what it decoded to the asked size with
// threads of its own. The eighth it would decode at for `asked`:
int jpegEighth(QSize natural, QSize asked) {
  const double f = std::min(static_cast<double>(natural.width()) / asked.width(),
                            static_cast<double>(natural.height()) / asked.height());
  return std::clamp(static_cast<int>(std::ceil(8 / f)), 1, 8);
}

QSize eighthOf(QSize natural, int m) {
  return {static_cast<int>((int64_t{natural.width()} * m + 7) / 8),
          static_cast<int>((int64_t{natural.height()} * m + 7) / 8)};
}

// The size to ask Qt's JPEG reader for: the smallest eighth of the natural
// size that covers `target`, asked for as exactly the size it decodes at
// where its arithmetic keeps that eighth, so that it scales nothing after;
// else the eighth rounded down, which it scales to by at most a pixel.
QSize jpegAskedSize(QSize natural, QSize target) {
  int m = 1;
  while (m < 8 && (eighthOf(natural, m).width() < target.width() ||
                   eighthOf(natural, m).height() < target.height()))
    ++m;
  const QSize exact = eighthOf(natural, m);
  if (jpegEighth(natural, exact) == m) return exact;
  return {std::max(1, static_cast<int>(int64_t{natural.width()} * m / 8)),
          std::max(1, static_cast<int>(int64_t{natural.height()} * m / 8))};
}

// Qt's decoders refuse an image larger than the reader's allocation limit;
// the limit is process-wide, so it holds for one read and is put back.
class AllocationLimit {
 public:
  explicit AllocationLimit(int mbytes) : previous_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(mbytes);
  }
  ~AllocationLimit() { QImageReader::setAllocationLimit(previous_); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  int previous_;
};

// Megabytes a decoder may allocate: `pixels` at the depth it decodes to
// (at least 32 bits; 64 when it doesn't tell), plus one for rounding. The
// format comes as a number: a decoder may leave it unset for a header it
// half reads, and a value outside the known formats counts as untold.
int limitMegabytes(int64_t pixels, int format) {
  int64_t bytesPerPixel = 8;
  if (format > QImage::Format_Invalid && format < QImage::NImageFormats)
    bytesPerPixel = std::max<int64_t>(
        4, QImage::toPixelFormat(static_cast<QImage::Format>(format)).bitsPerPixel() / 8);
  return static_cast<int>((pixels * bytesPerPixel + (1 << 20) - 1) >> 20) + 1;
}

// Opens a plain file by its exact bytes (relative to the current folder);
// folders, devices and pipes don't count. `st` describes it.
bool openPlainFile(const std::string& name, QFile& file, struct stat& st) {
  if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

QImage readBounded(QFile& file, QSize fit, QSize& natural) {
  const PPDecoderOutputScope decoderOutput;
  // A PNG larger than the target is shrunk while its rows are decoded; an
  // interlaced one, whose rows come in passes, takes the readers' way.
  PPPngHeader png;
  const bool isPng = PPReadPngHeader(file, png);
  if (!file.seek(0)) return {};
  if (isPng && !png.interlaced) {
    natural = png.size;
    const QSize target = targetSize(png.size, fit);
    if (target != png.size) return PPReadPngShrunk(file, target);
  }
  QImageReader reader(&file);
  reader.setAutoTransform(false);
  // The header's size, read before anything is decoded. A JPEG beyond the
  // bound or the fit is decoded at an eighth of its size; other pictures are
  // decoded whole. The allocation limit holds a decoder to the bound's
  // pixels (or the picture's own, when fewer), so a picture beyond the bound
  // that can't be scaled while decoded is refused instead.
  natural = reader.size();
  int64_t budget = kPPMaxImagePixels;
  QSize target;
  if (natural.isValid()) {
    if (natural.isEmpty()) return {};
    budget = std::min(budget, int64_t{natural.width()} * natural.height());
    target = targetSize(natural, fit);
    if (target != natural && reader.format() == "jpeg")
      reader.setScaledSize(jpegAskedSize(natural, target));
  }
  const AllocationLimit limit(limitMegabytes(budget, static_cast<int>(reader.imageFormat())));
  QImage image = reader.read();
  if (image.isNull()) return image;
  // A decoder that couldn't tell the size beforehand was held to the pixel
  // bound alone; its sides are bounded and fitted now.
  if (!natural.isValid()) {
    natural = image.size();
    target = targetSize(natural, fit);
  }
  // The rest of the way down, averaged on this thread.
  target = fitWithin(target, image.size());
  if (image.size() != target) image = PPShrinkImage(image, target);
  return image;
}

}  // namespace

QImage PPReadImageFile(const std::string& fileName, int dpiX, int dpiY, QSize fit,
                       QSize* natural) {
  QSize told(0, 0);
  if (natural) *natural = told;
  if (fileName.empty() || fileName.find_first_of("?*") != std::string::npos) return {};
  QFile file;
  struct stat st {};
  if (!openPlainFile(fileName, file, st)) return {};
  dpiX = std::max(1, dpiX);
  dpiY = std::max(1, dpiY);
  const std::string key = PPPictureKey(fileName, st, dpiX, dpiY, fit);
  QImage image;
  if (PPFindCachedPicture(key, image, told)) {
    if (natural) *natural = told;
    return image;
  }
  image = readBounded(file, fit, told);
  if (natural && told.isValid()) *natural = told;
  if (image.isNull()) return image;
  // An opaque picture is the result as it is, without a second copy.
  if (image.format() != QImage::Format_RGB32) {
    QImage opaque(image.width(), image.height(), QImage::Format_RGB32);
    opaque.fill(Qt::white);  // what shows through transparent areas
    QPainter painter(&opaque);
    painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
    painter.end();
    image = std::move(opaque);
  }
  PPSetImageResolution(image, dpiX, dpiY);
  // Kept only when the file stayed the same while it was read.
  struct stat after {};
  if (::stat(fileName.c_str(), &after) == 0 && PPPictureKey(fileName, after, dpiX, dpiY, fit) == key)
    PPCachePicture(key, image, told);
  return image;
}
