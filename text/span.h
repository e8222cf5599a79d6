// A view of consecutive elements of an array.
#pragma once

#include <cstddef>
#include <stdexcept>

// A pointer and a length over elements owned elsewhere, so a view is left dangling when its owner
// frees or reallocates them. Only at() checks its index; front() and back() need a span that is
// not empty.
template <class T>
class PPSpan {
 public:
  PPSpan() = default;
  PPSpan(T* data, std::size_t size) : data_(data), size_(size) {}
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) const { return data_[i]; }
  T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("PPSpan::at");
    return data_[i];
  }
  T& front() const { return data_[0]; }
  T& back() const { return data_[size_ - 1]; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};
