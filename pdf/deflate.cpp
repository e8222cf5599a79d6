/*
 * Compresses a block in one call, with a compressor kept per level and thread so that repeated
 * calls do not allocate a new one.
 */
#include "pdf/deflate.h"

#include <libdeflate.h>

#include <new>

namespace {

template <int level>
struct Compressor {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  ~Compressor() { libdeflate_free_compressor(c); }
};

template <int level>
std::string deflate(std::string_view data) {
  thread_local Compressor<level> compressor;
  if (compressor.c == nullptr) throw std::bad_alloc();
  // Sized for the worst case, so one pass is enough; the string is cut to the real length
  // afterwards.
  std::string out(libdeflate_zlib_compress_bound(compressor.c, data.size()), '\0');
  const std::size_t n =
      libdeflate_zlib_compress(compressor.c, data.data(), data.size(), out.data(), out.size());
  // The bound always fits; zero would mean it did not.
  if (n == 0) throw std::bad_alloc();
  out.resize(n);
  return out;
}

}  // namespace

std::string PPDeflate(std::string_view data) { return deflate<6>(data); }

std::string PPDeflateFast(std::string_view data) { return deflate<1>(data); }
