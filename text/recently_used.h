// A few shared values by key, made on first use and kept while recently
// used: the fonts and face choices that pages and zooms make again and again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Thread-safe.
template <class Key, class Value>
class PPRecentlyUsed {
 public:
  // Keeps at most `kept` values beyond their last user.
  explicit PPRecentlyUsed(std::size_t kept) : kept_(kept) {}

  // The value of `key`, made by `make()` when there is none.
  template <class Make>
  std::shared_ptr<const Value> get(const Key& key, Make make) {
    std::lock_guard<std::mutex> hold(lock_);
    ++clock_;
    for (Entry& e : entries_)
      if (e.key == key) {
        e.used = clock_;
        return e.value;
      }
    if (entries_.size() >= kept_) {
      std::size_t oldest = 0;
      for (std::size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].used < entries_[oldest].used) oldest = i;
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    std::shared_ptr<const Value> value = make();
    entries_.push_back(Entry{key, value, clock_});
    return value;
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<const Value> value;
    uint64_t used;
  };
  std::mutex lock_;
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  std::size_t kept_;
};
