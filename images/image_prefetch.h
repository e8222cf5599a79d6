// The page pictures of a record decoded on a thread of their own while the
// caller builds what needs its own thread; image preparation takes them.
#pragma once

#include <QSize>
#include <string>
#include <thread>
#include <vector>

#include <QImage>

class PPImagePrefetch {
 public:
  // Decodes each file as PPReadImageFile does, at these pixels per inch
  // and for this fit.
  PPImagePrefetch(std::vector<std::string> files, int dpiX, int dpiY, QSize fit);
  ~PPImagePrefetch();  // waits for the decoding
  PPImagePrefetch(const PPImagePrefetch&) = delete;
  PPImagePrefetch& operator=(const PPImagePrefetch&) = delete;

  // Hands over what `file` gave at these pixels per inch (a null image for no
  // picture) and its natural size, and returns true, once; false when it
  // was not decoded here, or for another fit unless the picture is within
  // both and so read the same.
  bool take(const std::string& file, int dpiX, int dpiY, QSize fit, QImage& out,
            QSize& natural);

 private:
  struct Picture {
    std::string file;
    QImage image;
    QSize natural;
    bool taken = false;
  };
  void wait();

  std::vector<Picture> pictures_;
  int dpiX_, dpiY_;
  QSize fit_;
  std::thread thread_;
  bool decoding_ = false;
};
