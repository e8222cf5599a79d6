// Live count of the drawing layer's graphics objects: fonts, bitmaps, image
// lists and printer attachments. A leak shows in it.
#pragma once

int PPGraphicsObjectCount();

// Base of every counted object: counts itself from construction to destruction.
class PPCountedObject {
 public:
  PPCountedObject();
  PPCountedObject(const PPCountedObject&);
  PPCountedObject& operator=(const PPCountedObject&) = default;
  ~PPCountedObject();
};
