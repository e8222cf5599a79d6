// Picture file bytes through loading and image preparation: as the header's
// and the background's picture, toned, and as a plain load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compose/page_pictures.h"
#include "fuzz/fuzz_support.h"

namespace {

// The area is multiplied in 64 bits, so two large sides can't overflow an int and pass as a small
// picture.
bool withinBound(const PPBitmap& b) {
  return b.width() >= 1 && b.height() >= 1 && b.width() <= kPPMaxImageSide &&
         b.height() <= kPPMaxImageSide &&
         int64_t{b.width()} * b.height() <= kPPMaxImagePixels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PPFuzzStartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every input reuses one file name, and "wb" empties the file first, so nothing of a longer
  // earlier input is left.
  const std::string path = PPFuzzFolder() + "/picture";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  // An empty slot is a fair answer to bytes that are no picture; a bitmap that is given has to
  // keep the bound.
  if (PPBitmapSlot bitmap = PPLoadImageBitmap(path, 96, 96, kPPImageFitWithoutPrinter)) {
    if (!withinBound(*bitmap)) std::abort();
  }

  PPEngineState run;
  run.settings = PPDefaultSettings({});
  PPStoreText(run.settings.PPHeaderImage, path);
  PPStoreText(run.settings.PPBGImageFile, path);
  PPStoreText(run.settings.PPFooterImage, PPFuzzFolder() + "/missing");
  // The last byte also picks the toning: 5 (binary 101) lightens header and background and leaves
  // the header's gray scale off.
  const uint8_t tone = size ? data[size - 1] : 0;
  run.settings.PPHeaderLighten = tone & 1;
  run.settings.PPHeaderGrayScale = (tone >> 1) & 1;
  run.settings.PPBGLighten = (tone >> 2) & 1;
  run.settings.PPBGGrayScale = 1;
  PPComposeState draw;
  PPPrepareImages(run, draw);
  // Stricter than the plain load: each slot must hold a bitmap, even the footer's, whose file is
  // not there.
  for (const PPBitmapSlot* slot : {&draw.PPHeaderBitmap, &draw.PPFooterBitmap, &draw.PPBackgroundBitmap})
    if (!*slot || !withinBound(**slot)) std::abort();
  return 0;
}
