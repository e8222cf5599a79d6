// The page pictures of a record decoded on a thread of their own while the
// caller builds what needs its own thread; image preparation takes them.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "compose/bitmap.h"

class PPImagePrefetch {
 public:
  // Decodes each file as PPLoadImageBitmap would, at these pixels per inch.
  PPImagePrefetch(std::vector<std::string> files, int dpiX, int dpiY);
  ~PPImagePrefetch();  // waits for the decoding
  PPImagePrefetch(const PPImagePrefetch&) = delete;
  PPImagePrefetch& operator=(const PPImagePrefetch&) = delete;

  // Hands over what `file` gave at these pixels per inch (a null slot for no
  // picture) and returns true, once; false when it was not decoded here.
  bool take(const std::string& file, int dpiX, int dpiY, PPBitmapSlot& out);

 private:
  struct Picture {
    std::string file;
    PPBitmapSlot bitmap;
    bool taken = false;
  };
  void wait();

  std::vector<Picture> pictures_;
  int dpiX_, dpiY_;
  std::thread thread_;
  bool decoding_ = false;
};
