#include "pdf/deflate.h"

#include <libdeflate.h>

#include <new>

namespace {

// The fastest level: page content is mostly repeated operators and glyph
// codes, which it finds nearly as well as level 6 (5 % larger) at half the
// time.
constexpr int kLevel = 1;

struct Compressor {
  libdeflate_compressor* c = libdeflate_alloc_compressor(kLevel);
  ~Compressor() { libdeflate_free_compressor(c); }
};

}  // namespace

std::string PPDeflate(std::string_view data) {
  thread_local Compressor compressor;
  if (compressor.c == nullptr) throw std::bad_alloc();
  std::string out(libdeflate_zlib_compress_bound(compressor.c, data.size()), '\0');
  const std::size_t n =
      libdeflate_zlib_compress(compressor.c, data.data(), data.size(), out.data(), out.size());
  // The bound always fits; zero would mean it did not.
  if (n == 0) throw std::bad_alloc();
  out.resize(n);
  return out;
}
