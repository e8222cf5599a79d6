/*
 * Decodes a list of picture files on one worker thread. The entry list is filled before that
 * thread starts, and a caller reads it only after joining, so no lock is needed.
 */
#include "compose/image_prefetch.h"

#include <system_error>

#include "compose/image_preparation.h"

PPImagePrefetch::PPImagePrefetch(std::vector<std::string> files, int dpiX, int dpiY)
    : dpiX_(dpiX), dpiY_(dpiY) {
  for (std::string& f : files) pictures_.push_back(Picture{std::move(f), nullptr, false});
  try {
    thread_ = std::thread([this] {
      for (Picture& p : pictures_) {
        try {
          p.bitmap = PPLoadImageBitmap(p.file, dpiX_, dpiY_);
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
  // A second join would throw, so the flag lets the destructor run after take has already waited.
  thread_.join();
  decoding_ = false;
}

bool PPImagePrefetch::take(const std::string& file, int dpiX, int dpiY, PPBitmapSlot& out) {
  if (dpiX != dpiX_ || dpiY != dpiY_) return false;
  wait();
  // A name listed twice has two entries and can be taken twice.
  for (Picture& p : pictures_) {
    if (p.taken || p.file != file) continue;
    p.taken = true;
    out = std::move(p.bitmap);
    return true;
  }
  return false;
}
