/*
 * Turns the record's three picture names into bitmaps ready to draw. PPPrepareImages computes one
 * size limit, takes each picture from the prefetch or decodes it within that limit, and tones the
 * bitmaps once all three slots are filled. It leaves the limit and the largest natural size in
 * `draw.imageReading`, from which PPImagesWantRereading later tells whether a changed limit calls
 * for decoding again.
 */
#include "compose/page_pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "compose/placeholder_bitmap.h"
#include "engine/settings.h"
#include "engine/zoom.h"
#include "images/image_reading.h"
#include "images/image_tone.h"

PPBitmapSlot PPLoadImageBitmap(const std::string& fileName, int dpiX, int dpiY, QSize fit,
                               QSize* natural) {
  QSize told;
  QImage image = PPReadImageFile(fileName, dpiX, dpiY, fit, &told);
  if (natural) *natural = told;
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<PPBitmap>(std::move(image));
  if (told.isValid()) bitmap->setNaturalSize(told);
  return bitmap;
}

void PPApplyImageTone(PPBitmap& bitmap, bool lighten, bool gray) {
  PPApplyImageTone(bitmap.image(), lighten, gray);
}

QSize PPImageFit(const PPEngineState& engine, const PPComposeState& draw) {
  const PPPrinterMetrics& m = engine.printerMetrics;
  const bool known = m.PPPrinterPaperW > 0 && m.PPPrinterPaperH > 0;
  int w = known ? m.PPPrinterPaperW : kPPImageFitWithoutPrinter.width();
  int h = known ? m.PPPrinterPaperH : kPPImageFitWithoutPrinter.height();
  int percent = 0;
  for (int level = 1; level <= 9; ++level) percent = std::max(percent, PPZoomPercent(level));
  const auto zoomed = [percent](float inches, int ppi) {
    // Page side in screen pixels at the largest zoom: 8.5 inches at 96 ppi is 816, and at 200
    // percent 1632, which a printer width of 5100 would still outdo.
    const double side = std::round(static_cast<double>(inches) * ppi) * percent / 100;
    // The clamp precedes the cast because converting an out-of-range double to int is undefined. A
    // side that is not finite counts as 0, so the printer's side wins below.
    return std::isfinite(side) ? static_cast<int>(std::clamp(side, 0.0, double{kPPMaxImageSide}))
                               : 0;
  };
  w = std::max(w, zoomed(engine.settings.PPPaperWidth, draw.PPScreenPPIx));
  h = std::max(h, zoomed(engine.settings.PPPaperHeight, draw.PPScreenPPIy));
  return {w, h};
}

bool PPImagesWantRereading(const PPEngineState& engine, const PPComposeState& draw) {
  const QSize now = PPImageFit(engine, draw);
  const PPComposeState::ImageReading& last = draw.imageReading;
  if (now == last.fit) return false;
  const auto over = [&last](QSize fit) {
    return last.largest.width() > fit.width() || last.largest.height() > fit.height();
  };
  // Either the old limit shrank a picture, so a new limit changes its size, or the new one would.
  // With a largest size of 4000 x 3000, going from 5100 x 6600 to 8000 x 9000 needs no rereading,
  // but going to 3000 x 6600 does.
  return over(last.fit) || over(now);
}

PPRecordPictures PPRecordPicturesOf(const PPSettings& s) {
  const PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  // A quiet run prints without showing its dialog, where the settings
  // could change: it reads only the pictures its pages show.
  const bool quiet = s.PPQuietMode == 1 || s.PPQuietMode == 2;
  const auto file = [quiet](std::string_view name, int32_t shown) {
    return quiet && !shown ? std::string_view() : name;
  };
  return {file(PPReadText(s.PPBGImageFile), s.PPShowBGImage),
          file(PPReadText(footer.Image), footer.ShowImage),
          file(PPReadText(header.Image), header.ShowImage)};
}

void PPPrepareImages(PPEngineState& engine, PPComposeState& draw) {
  const PPSettings& s = engine.settings;
  const PPConstBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  struct Picture {
    // A reference into `draw`, so filling the slot changes the drawing state directly.
    PPBitmapSlot& slot;
    std::string_view file;
    bool lighten, gray;
  };
  const PPRecordPictures files = PPRecordPicturesOf(s);
  Picture background{draw.PPBackgroundBitmap, files.background, s.PPBGLighten != 0,
                     s.PPBGGrayScale != 0};
  Picture footerPicture{draw.PPFooterBitmap, files.footer, footer.Lighten != 0,
                        footer.GrayScale != 0};
  Picture headerPicture{draw.PPHeaderBitmap, files.header, header.Lighten != 0,
                        header.GrayScale != 0};

  const QSize fit = PPImageFit(engine, draw);
  draw.imageReading = {fit, QSize(0, 0)};
  for (Picture* p : {&background, &footerPicture, &headerPicture}) {
    // The old bitmap ends before the new one is decoded; the surface lets go of it first.
    if (p->slot && draw.surface.bitmap() == p->slot.get()) draw.surface.detach();
    p->slot.reset();
    const std::string file(p->file);
    QSize natural(0, 0);
    QImage prefetched;
    // A successful take may still give a null image; the file is then not tried again and the slot
    // goes on to the placeholder.
    if (draw.imagePrefetch &&
        draw.imagePrefetch->take(file, draw.PPScreenPPIx, draw.PPScreenPPIy, fit, prefetched,
                                 natural)) {
      if (!prefetched.isNull()) p->slot = std::make_unique<PPBitmap>(std::move(prefetched));
    } else {
      p->slot = PPLoadImageBitmap(file, draw.PPScreenPPIx, draw.PPScreenPPIy, fit, &natural);
    }
    // Width and height grow separately, perhaps from different pictures. That is enough for
    // PPImagesWantRereading, which tests each side on its own.
    draw.imageReading.largest = draw.imageReading.largest.expandedTo(natural);
    if (p->slot && natural.isValid()) p->slot->setNaturalSize(natural);
    // The toning loop dereferences the slots unchecked, so none may stay null here.
    if (!p->slot) p->slot = PPMakePlaceholderBitmap(draw, 100, 100);
  }
  for (Picture* p : {&headerPicture, &footerPicture, &background})
    if (p->lighten || p->gray) PPApplyImageTone(*p->slot, p->lighten, p->gray);
  draw.imagePrefetch.reset();
}
