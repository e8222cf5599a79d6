#include "pdf/deflate.h"

#include <libdeflate.h>

#include <memory>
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
  // Compressed into the thread's room for the bound, then copied at its
  // size: the result holds no more than it needs, and the room is not
  // cleared for each stream.
  thread_local std::unique_ptr<char[]> room;
  thread_local std::size_t roomSize = 0;
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.c, data.size());
  if (roomSize < bound) {
    room.reset(new char[bound]);
    roomSize = bound;
  }
  const std::size_t n =
      libdeflate_zlib_compress(compressor.c, data.data(), data.size(), room.get(), bound);
  // The bound always fits; zero would mean it did not.
  if (n == 0) throw std::bad_alloc();
  std::string out(room.get(), n);
  // A huge stream's room is given back rather than kept for the thread.
  if (roomSize > (std::size_t{8} << 20)) {
    room.reset();
    roomSize = 0;
  }
  return out;
}

}  // namespace

std::string PPDeflate(std::string_view data) { return deflate<6>(data); }

std::string PPDeflateFast(std::string_view data) { return deflate<1>(data); }
