#include "engine/mapped_allocator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Resident pages of this process, from /proc.
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

template <class Allocator>
long keptAfterManyMediumArrays() {
  // Once a large block has come and gone, the heap keeps blocks up to its
  // size for itself: what a mapped array must not be left to.
  { std::vector<uint8_t>(std::size_t{16} << 20, 1); }
  const long before = residentBytes();
  {
    std::vector<std::vector<uint8_t, Allocator>> arrays;
    for (int i = 0; i < 64; ++i) arrays.emplace_back(std::size_t{256} << 10, 1);
    EXPECT_GE(residentBytes() - before, long{15} << 20);
  }
  return residentBytes() - before;
}

TEST(MappedAllocator, MediumArraysGoBackToTheSystemWhenFreed) {
  EXPECT_LT(keptAfterManyMediumArrays<PPMappedAllocator<uint8_t>>(), long{2} << 20);
  // Small arrays come from the heap as usual, and grow like any vector.
  std::vector<int, PPMappedAllocator<int>> small;
  for (int i = 0; i < 100000; ++i) small.push_back(i);
  EXPECT_EQ(small[99999], 99999);
}

}  // namespace
