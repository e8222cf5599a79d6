// The page lines of a run: each a view into one shared text, the document's
// own where a line is a piece of it. The lines are kept as a stream of short
// codes, each saying how far on from the end of the line before a line
// starts and how long it is: a line of up to 31 bytes that follows the one
// before by up to three bytes (a line break, a blank) takes one byte, as do
// up to 64 empty lines in a row. Every 64th line marks where its code
// starts, so that a line is found by decoding at most 64 codes, and lines
// asked for in order on a thread are decoded once each.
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

#include "engine/mapped_array.h"

class PPLineStore {
 public:
  PPLineStore();
  PPLineStore(const PPLineStore& other);
  PPLineStore(PPLineStore&& other) noexcept;
  PPLineStore& operator=(const PPLineStore& other);
  PPLineStore& operator=(PPLineStore&& other) noexcept;
  ~PPLineStore() = default;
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

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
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
  // Bytes the lines take beside their text.
  std::size_t bytesHeld() const;

  friend bool operator==(const PPLineStore& a, const PPLineStore& b);
  friend bool operator==(const PPLineStore& a, const std::vector<std::string>& b);
  friend bool operator!=(const PPLineStore& a, const PPLineStore& b) { return !(a == b); }

 private:
  // Where decoding stands: the next code, the end of the last line with
  // text, and the empty lines left of a run already begun.
  struct Cursor {
    std::size_t code = 0;
    uint32_t end = 0;
    uint32_t emptyLeft = 0;
  };
  // Where the code of every 64th line starts, and the end it starts from.
  struct Mark {
    uint32_t code, end;
  };
  static constexpr std::size_t kLinesPerMark = 64;

  std::string_view at(std::size_t i) const;
  // The line at `c`, `c` moved past it.
  std::string_view next(Cursor& c) const;
  // Views of the lines in order, as offset and length into the text.
  std::vector<std::pair<uint32_t, uint32_t>> pieces() const;
  // Calls each(line) for the lines in order while it returns true; true
  // when it did for all.
  template <class Each>
  bool eachLine(Each each) const {
    Cursor c;
    for (std::size_t i = 0; i < size_; ++i)
      if (!each(next(c))) return false;
    return true;
  }
  // Marks the line about to be added when it is a 64th.
  void markIfDue();
  void pushPiece(uint32_t at, uint32_t length);
  void restamp();

  std::shared_ptr<const std::string> text_;
  PPMappedArray<uint8_t> codes_;
  PPMappedArray<Mark> marks_;
  std::size_t size_ = 0;
  uint32_t end_ = 0;             // where the last line with text ends
  std::size_t openRun_ = 0;      // 1 + the code of a run of empty lines that may grow; 0: none
  uint64_t stamp_ = 0;           // which lines these are, for a thread's cursor into them
};

std::ostream& operator<<(std::ostream& out, const PPLineStore& lines);

template <class Less>
void PPLineStore::stableSort(Less less) {
  std::vector<std::pair<uint32_t, uint32_t>> lines = pieces();
  const char* base = text_ ? text_->data() : "";
  std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
    return less(std::string_view(base + a.first, a.second),
                std::string_view(base + b.first, b.second));
  });
  reset(std::move(text_), lines.size());
  for (const auto& [at, length] : lines) pushPiece(at, length);
}
