#include "images/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "images/box_shrink.h"

namespace {

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  qint64 done = 0;
  while (done < static_cast<qint64>(count)) {
    const qint64 got = device->read(reinterpret_cast<char*>(out) + done,
                                    static_cast<qint64>(count) - done);
    if (got <= 0) png_error(png, "cut short");
    done += got;
  }
}

// One libpng reader and what outlives a jump out of it: kept out of the
// frame that calls setjmp, whose own locals a jump leaves undefined.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_byte> row;

  explicit Reader(QIODevice& device) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png) info = png_create_info_struct(png);
    if (info) png_set_read_fn(png, &device, readBytes);
  }
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
};

bool hasSignature(QIODevice& device) {
  png_byte signature[8];
  return device.read(reinterpret_cast<char*>(signature), 8) == 8 &&
         png_sig_cmp(signature, 0, 8) == 0;
}

bool readHeader(Reader& r, PPPngHeader& header) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_sig_bytes(r.png, 8);
  png_read_info(r.png, r.info);
  header.size = QSize(static_cast<int>(png_get_image_width(r.png, r.info)),
                      static_cast<int>(png_get_image_height(r.png, r.info)));
  header.interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
  return !header.size.isEmpty();
}

// Every colour type and depth comes as 8-bit red, green, blue, and alpha
// where the file has any.
bool readRows(Reader& r, PPBoxShrink& shrink) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  // Each chunk's CRC already guards the data; zlib's second sum over
  // every inflated byte is a fifth of the time.
  png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_expand(r.png);  // palette and low-depth gray to 8 bits, tRNS to alpha
  png_set_scale_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_read_update_info(r.png, r.info);
  const png_uint_32 width = png_get_image_width(r.png, r.info);
  const int channels = png_get_channels(r.png, r.info);
  if (png_get_bit_depth(r.png, r.info) != 8 || (channels != 3 && channels != 4) ||
      png_get_rowbytes(r.png, r.info) != std::size_t{width} * static_cast<std::size_t>(channels))
    return false;
  r.row.resize(std::size_t{width} * static_cast<std::size_t>(channels));
  while (!shrink.complete()) {
    png_read_row(r.png, r.row.data(), nullptr);
    if (channels == 4)
      shrink.addRgbaRow(r.row.data());
    else
      shrink.addRgbRow(r.row.data());
  }
  return true;
}

}  // namespace

bool PPReadPngHeader(QIODevice& device, PPPngHeader& header) {
  if (!hasSignature(device)) return false;
  Reader r(device);
  return r.info && readHeader(r, header);
}

QImage PPReadPngShrunk(QIODevice& device, QSize target) {
  if (!hasSignature(device)) return {};
  Reader r(device);
  PPPngHeader header;
  if (!r.info || !readHeader(r, header) || header.interlaced) return {};
  if (target.isEmpty() || target.width() > header.size.width() ||
      target.height() > header.size.height())
    return {};
  PPBoxShrink shrink(header.size, target);
  if (!shrink.ready() || !readRows(r, shrink)) return {};
  return shrink.take();
}
