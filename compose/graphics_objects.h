// Live count of the drawing layer's graphics objects: fonts, bitmaps, image
// lists and printer attachments. A leak shows in it.
#pragma once

// The user-interface thread is the only one that draws.
inline int ppLiveGraphicsObjects = 0;

inline int PPGraphicsObjectCount() { return ppLiveGraphicsObjects; }

// Base of every counted object: counts itself from construction to destruction.
class PPCountedObject {
 public:
  PPCountedObject() { ++ppLiveGraphicsObjects; }
  PPCountedObject(const PPCountedObject&) { ++ppLiveGraphicsObjects; }
  PPCountedObject& operator=(const PPCountedObject&) = default;
  ~PPCountedObject() { --ppLiveGraphicsObjects; }
};
