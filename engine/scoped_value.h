// A process-wide setting (a hook, an override) that holds for the lifetime
// of one object: set on construction, the previous value back on
// destruction, so that no setting outlives the code that made it.
#pragma once

#include <utility>

template <typename T>
class PPScopedValue {
 public:
  PPScopedValue(T& slot, T value) : slot_(slot), previous_(std::exchange(slot, std::move(value))) {}
  ~PPScopedValue() { slot_ = std::move(previous_); }
  PPScopedValue(const PPScopedValue&) = delete;
  PPScopedValue& operator=(const PPScopedValue&) = delete;

 private:
  T& slot_;
  T previous_;
};
