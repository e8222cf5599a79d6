#include "compose/image_preparation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "compose/decoder_output.h"
#include "compose/placeholder_bitmap.h"
#include "engine/number_forms.h"
#include "engine/settings.h"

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
// folders, devices and pipes don't count.
bool openPlainFile(const std::string& name, QFile& file) {
  struct stat st {};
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

QImage readBounded(QFile& file) {
  const PPDecoderOutputScope decoderOutput;
  QImageReader reader(&file);
  reader.setAutoTransform(false);
  // The header's size, read before anything is decoded. A picture beyond
  // the bound is read scaled down. The allocation limit holds a decoder to
  // the bound's pixels (or the picture's own, when fewer), so one that
  // could only scale after decoding whole is refused instead.
  const QSize natural = reader.size();
  int64_t budget = kPPMaxImagePixels;
  if (natural.isValid()) {
    if (natural.isEmpty()) return {};
    budget = std::min(budget, int64_t{natural.width()} * natural.height());
    if (!withinBound(natural)) reader.setScaledSize(readingSize(natural));
  }
  const AllocationLimit limit(limitMegabytes(budget, static_cast<int>(reader.imageFormat())));
  QImage image = reader.read();
  // A decoder that couldn't tell the size beforehand was held to the pixel
  // bound alone; its sides are bounded now.
  if (!natural.isValid() && !image.isNull() && !withinBound(image.size()))
    image = image.scaled(boundedSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

constexpr float kToWhite = 0.6f;
constexpr float kRedWeight = 0.299f, kGreenWeight = 0.587f, kBlueWeight = 0.114f;

uint32_t channelByte(double value) {
  return static_cast<uint32_t>(std::clamp(PPRound(value), 0, 255));
}

// Every value the conversion needs depends on one channel byte alone, so it
// is worked out once for each of the 256 bytes; the gray sum adds the same
// double terms in the same order as the formula does.
struct ToneTables {
  uint32_t lightened[256];
  double red[256], green[256], blue[256];

  explicit ToneTables(bool lighten) {
    for (int v = 0; v < 256; ++v) {
      float c = static_cast<float>(v);
      if (lighten) c = static_cast<float>(c + static_cast<double>(kToWhite) * (255.0 - c));
      lightened[v] = channelByte(c);
      red[v] = static_cast<double>(kRedWeight) * c;
      green[v] = static_cast<double>(kGreenWeight) * c;
      blue[v] = static_cast<double>(kBlueWeight) * c;
    }
  }
};

}  // namespace

PPBitmapSlot PPLoadImageBitmap(const std::string& fileName, int dpiX, int dpiY) {
  if (fileName.empty() || fileName.find_first_of("?*") != std::string::npos) return nullptr;
  QFile file;
  if (!openPlainFile(fileName, file)) return nullptr;
  const QImage image = readBounded(file);
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<PPBitmap>(image.width(), image.height(), dpiX, dpiY);
  bitmap->image().fill(Qt::white);  // what shows through transparent areas
  QPainter painter(&bitmap->image());
  painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
  return bitmap;
}

void PPApplyImageTone(PPBitmap& bitmap, bool lighten, bool gray) {
  if (!lighten && !gray) return;
  const ToneTables t(lighten);
  std::string data = bitmap.pixels();
  const std::size_t count = (data.size() - 8) / 4;
  char* words = &data[8];
  for (std::size_t i = 0; i < count; ++i) {
    uint32_t p;
    std::memcpy(&p, words + 4 * i, 4);
    const uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
    if (gray) {
      p = channelByte(t.red[r] + t.green[g] + t.blue[b]) * 0x010101u;
    } else {
      p = t.lightened[r] << 16 | t.lightened[g] << 8 | t.lightened[b];
    }
    std::memcpy(words + 4 * i, &p, 4);
  }
  bitmap.setPixels(data);
}

void PPPrepareImages(PPEngineState& engine, PPComposeState& draw) {
  const PPSettings& s = engine.settings;
  const PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  struct Picture {
    PPBitmapSlot& slot;
    std::string_view file;
    bool lighten, gray;
  };
  Picture background{draw.PPBackgroundBitmap, PPReadText(s.PPBGImageFile), s.PPBGLighten != 0,
                     s.PPBGGrayScale != 0};
  Picture footerPicture{draw.PPFooterBitmap, PPReadText(footer.Image), footer.Lighten != 0,
                        footer.GrayScale != 0};
  Picture headerPicture{draw.PPHeaderBitmap, PPReadText(header.Image), header.Lighten != 0,
                        header.GrayScale != 0};

  for (Picture* p : {&background, &footerPicture, &headerPicture}) {
    // The old bitmap ends before the new one is decoded; the surface lets go of it first.
    if (p->slot && draw.surface.bitmap() == p->slot.get()) draw.surface.detach();
    p->slot.reset();
    const std::string file(p->file);
    if (!draw.imagePrefetch ||
        !draw.imagePrefetch->take(file, draw.PPScreenPPIx, draw.PPScreenPPIy, p->slot))
      p->slot = PPLoadImageBitmap(file, draw.PPScreenPPIx, draw.PPScreenPPIy);
    if (!p->slot) p->slot = PPMakePlaceholderBitmap(draw, 100, 100);
  }
  for (Picture* p : {&headerPicture, &footerPicture, &background})
    if (p->lighten || p->gray) PPApplyImageTone(*p->slot, p->lighten, p->gray);
  draw.imagePrefetch.reset();
}
