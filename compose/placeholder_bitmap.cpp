/*
 * Draws a crossed bitmap at screen resolution through the compose state's own surface, whose pen
 * and colours stay changed afterwards.
 */
#include "compose/placeholder_bitmap.h"

PPBitmapSlot PPMakePlaceholderBitmap(PPComposeState& draw, int width, int height) {
  auto bitmap = std::make_unique<PPBitmap>(width, height, draw.PPScreenPPIx, draw.PPScreenPPIy);
  PPSurface& s = draw.surface;
  // The surface gets a plain pointer; the returned slot owns the bitmap.
  s.attachBitmap(bitmap.get());
  s.setForeground(0);
  s.setBackground(0x00A5FF);
  s.clear(kPPCurrentColour);
  s.setPenWidth(5);
  s.moveTo(0, 0);
  s.lineTo(bitmap->width() - 1, bitmap->height() - 1);
  s.moveTo(bitmap->width() - 1, 0);
  s.lineTo(0, bitmap->height() - 1);
  return bitmap;
}
