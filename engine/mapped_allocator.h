// An allocator that maps large blocks from the system on their own and
// gives them back whole when freed, so that a big array that lives for a
// moment leaves no memory behind in the allocating thread's heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

template <class T>
class PPMappedAllocator {
 public:
  using value_type = T;
  // Blocks from this size on are mapped.
  static constexpr std::size_t kMappedBytes = std::size_t{64} << 10;

  PPMappedAllocator() = default;
  template <class U>
  PPMappedAllocator(const PPMappedAllocator<U>&) {}  // NOLINT: rebinding

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }

  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes)
      ::operator delete(p);
    else
      ::munmap(p, bytes);
  }

  template <class U>
  bool operator==(const PPMappedAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const PPMappedAllocator<U>&) const { return false; }
};
