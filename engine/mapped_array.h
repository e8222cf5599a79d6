// A growing array of plain values whose large blocks are mapped from the
// system and grow by remapping: the block stays or moves without a copy,
// so that a large array never holds its old and its new block at once, and
// its pages take memory only once written.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class PPMappedArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

 public:
  // Blocks from this size on are mapped.
  static constexpr std::size_t kMappedBytes = std::size_t{64} << 10;

  PPMappedArray() = default;
  PPMappedArray(const PPMappedArray& other) { append(other.data_, other.size_); }
  PPMappedArray(PPMappedArray&& other) noexcept { swap(other); }
  PPMappedArray& operator=(PPMappedArray other) noexcept {
    swap(other);
    return *this;
  }
  ~PPMappedArray() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  T& back() { return data_[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == capacity_) grow(size_ + 1);
    data_[size_++] = value;
  }
  void append(const T* values, std::size_t n) {
    if (n == 0) return;
    if (capacity_ - size_ < n) grow(size_ + n);
    std::memcpy(data_ + size_, values, n * sizeof(T));
    size_ += n;
  }
  // Room for `n` values in all without growing.
  void reserve(std::size_t n) {
    if (n > capacity_) resizeBlock(n);
  }
  // Empty, its block given back.
  void clear() { PPMappedArray().swap(*this); }
  void swap(PPMappedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(bytes_, other.bytes_);
  }

 private:
  static bool mapped(std::size_t bytes) { return bytes >= kMappedBytes; }

  // At least `n` values' room: the block doubled, or more.
  void grow(std::size_t n) { resizeBlock(std::max(n, capacity_ * 2)); }

  void resizeBlock(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_alloc();
    std::size_t bytes = std::max<std::size_t>(n * sizeof(T), 64);
    if (mapped(bytes)) bytes = (bytes + kMappedBytes - 1) / kMappedBytes * kMappedBytes;
    void* block = nullptr;
    if (!mapped(bytes)) {
      block = std::realloc(data_, bytes);
      if (!block) throw std::bad_alloc();
    } else if (data_ && mapped(bytes_)) {
      block = ::mremap(data_, bytes_, bytes, MREMAP_MAYMOVE);
      if (block == MAP_FAILED) throw std::bad_alloc();
    } else {
      block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (block == MAP_FAILED) throw std::bad_alloc();
      if (data_) std::memcpy(block, data_, size_ * sizeof(T));
      std::free(data_);
    }
    data_ = static_cast<T*>(block);
    bytes_ = bytes;
    capacity_ = bytes / sizeof(T);
  }

  void release() {
    if (!data_) return;
    if (mapped(bytes_))
      ::munmap(data_, bytes_);
    else
      std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = bytes_ = 0;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;  // in values
  std::size_t bytes_ = 0;                 // of the block
};
