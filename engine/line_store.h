// The page lines of a run: each a view (offset and length) into one shared
// text, the document's own where a line is a piece of it, so that lines cost
// eight bytes each rather than a copy of their text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PPLineStore {
  struct Entry {
    uint32_t at, length;
  };

 public:
  PPLineStore() = default;
  // Lines of their own (a text made of them all, the lines views into it).
  PPLineStore(const std::vector<std::string>& lines);  // NOLINT: reads as the lines
  PPLineStore& operator=(const std::vector<std::string>& lines);

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return store_->at(i_); }
    std::string_view operator[](difference_type n) const { return store_->at(i_ + n); }
    const_iterator& operator++() { ++i_; return *this; }
    const_iterator operator++(int) { const_iterator t = *this; ++i_; return t; }
    const_iterator& operator--() { --i_; return *this; }
    const_iterator& operator+=(difference_type n) { i_ += n; return *this; }
    const_iterator operator+(difference_type n) const { const_iterator t = *this; return t += n; }
    const_iterator operator-(difference_type n) const { const_iterator t = *this; return t += -n; }
    difference_type operator-(const_iterator o) const { return static_cast<difference_type>(i_ - o.i_); }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
    bool operator<(const const_iterator& o) const { return i_ < o.i_; }

   private:
    friend class PPLineStore;
    const_iterator(const PPLineStore* store, std::size_t i) : store_(store), i_(i) {}
    const PPLineStore* store_ = nullptr;
    std::size_t i_ = 0;
  };

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::string_view operator[](std::size_t i) const { return at(i); }
  std::string_view front() const { return at(0); }
  std::string_view back() const { return at(size() - 1); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Starts over with views into `text` (kept alive while the lines are),
  // room reserved for `lines` of them.
  void reset(std::shared_ptr<const std::string> text, std::size_t lines = 0);
  // Adds a line that lies in the text given to reset().
  void push(std::string_view inText);
  // Adds `count` empty lines.
  void pushEmpty(std::size_t count);
  void clear();
  // Orders the lines by `less` on their texts, equal ones keeping their order.
  template <class Less>
  void stableSort(Less less);

  // The lines as strings of their own.
  std::vector<std::string> texts() const;

  friend bool operator==(const PPLineStore& a, const PPLineStore& b);
  friend bool operator==(const PPLineStore& a, const std::vector<std::string>& b);
  friend bool operator!=(const PPLineStore& a, const PPLineStore& b) { return !(a == b); }

 private:
  std::string_view at(std::size_t i) const {
    // An empty line is still a view into the text, never a null pointer.
    const Entry& e = entries_[i];
    return text_ ? std::string_view(text_->data() + e.at, e.length) : std::string_view("", 0);
  }

  std::shared_ptr<const std::string> text_;
  std::vector<Entry> entries_;
};

std::ostream& operator<<(std::ostream& out, const PPLineStore& lines);

template <class Less>
void PPLineStore::stableSort(Less less) {
  std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    return less(std::string_view(text_->data() + a.at, a.length),
                std::string_view(text_->data() + b.at, b.length));
  });
}
