// Live count of the drawing layer's graphics objects: fonts, bitmaps, image
// lists and printer attachments. A leak shows in it.
#pragma once

#include <atomic>

// Base of every counted object: counts itself from construction to destruction.
class PPCountedObject {
 public:
  PPCountedObject() { ++live_; }
  PPCountedObject(const PPCountedObject&) { ++live_; }
  PPCountedObject& operator=(const PPCountedObject&) = default;
  ~PPCountedObject() { --live_; }

  static int liveCount() { return live_; }

 private:
  // Pictures are also decoded on threads of their own.
  inline static std::atomic<int> live_{0};
};

inline int PPGraphicsObjectCount() { return PPCountedObject::liveCount(); }
