#include "images/image_prefetch.h"

#include <system_error>

#include "images/image_reading.h"

namespace {

bool within(QSize size, QSize fit) {
  return size.width() <= fit.width() && size.height() <= fit.height();
}

}  // namespace

PPImagePrefetch::PPImagePrefetch(std::vector<std::string> files, int dpiX, int dpiY, QSize fit)
    : dpiX_(dpiX), dpiY_(dpiY), fit_(fit) {
  for (std::string& f : files)
    pictures_.push_back(Picture{std::move(f), QImage(), QSize(0, 0), false});
  try {
    thread_ = std::thread([this] {
      for (Picture& p : pictures_) {
        try {
          p.image = PPReadImageFile(p.file, dpiX_, dpiY_, fit_, &p.natural);
        } catch (...) {
          // Left undecoded: the caller decodes it and meets the trouble itself.
          p.taken = true;
        }
      }
    });
    decoding_ = true;
  } catch (const std::system_error&) {
    // No thread to spare: nothing is prefetched.
    for (Picture& p : pictures_) p.taken = true;
  }
}

PPImagePrefetch::~PPImagePrefetch() { wait(); }

void PPImagePrefetch::wait() {
  if (!decoding_) return;
  thread_.join();
  decoding_ = false;
}

bool PPImagePrefetch::take(const std::string& file, int dpiX, int dpiY, QSize fit,
                           QImage& out, QSize& natural) {
  if (dpiX != dpiX_ || dpiY != dpiY_) return false;
  wait();
  for (Picture& p : pictures_) {
    if (p.taken || p.file != file) continue;
    // Only a picture that was read whole, and would be now, serves another fit.
    if (fit != fit_ && !(!p.image.isNull() && p.natural == p.image.size() &&
                         within(p.natural, fit_) && within(p.natural, fit)))
      return false;
    p.taken = true;
    out = std::move(p.image);
    natural = p.natural;
    return true;
  }
  return false;
}
