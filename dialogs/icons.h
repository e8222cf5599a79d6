// Icon resources and image lists of toolbar images.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics_objects.h"

// The icon resource ":/icons/<name>.png", or a null icon when the program
// carries none of that name. Where the program also carries the drawings
// "<name>@1.5x.png" and "<name>@2x.png" (36 and 48 pixels), a screen of
// more device pixels a pixel gets the one of its size; and where it carries
// the ink masks of the drawings ("<name>-ink.png", ...), the icon's ink is
// the one PPIconInk gives for the application's palette.
QIcon PPIcon(std::string_view resourceName);

// The contrast of two colours, from 1 (the same luminance) to 21 (black
// and white): their relative luminances, each plus 0.05, divided.
double PPContrast(const QColor& a, const QColor& b);

// The contrast an icon's ink keeps against the window.
constexpr double kPPIconContrast = 3.0;

// The colour an icon's ink, drawn in `drawn`, shows in under `palette`: as
// drawn where that stands out from the window's colour by kPPIconContrast,
// else a colour toward the window text's that does.
QColor PPIconInk(const QColor& drawn, const QPalette& palette);

// Side of the images of an image list, in pixels.
constexpr int kPPImageSide = 24;

// A list of 24 x 24 images, counted as a graphics object while it lives.
class PPImageList : private PPCountedObject {
 public:
  explicit PPImageList(int capacity);
  // Adds the icon resource `resourceName`; gives its index. A missing
  // resource still takes its place, as an empty image.
  int add(std::string_view resourceName);
  int count() const { return static_cast<int>(images_->size()); }
  // The image at `index`; a null icon for an index outside the list.
  QIcon image(int index) const;
  // The images, shared with those that show them, so a toolbar keeps them
  // after the list itself has been destroyed.
  std::shared_ptr<const std::vector<QIcon>> images() const { return images_; }

 private:
  std::shared_ptr<std::vector<QIcon>> images_;
};

using PPImageListSlot = std::unique_ptr<PPImageList>;

inline PPImageListSlot PPNewImageList(int capacity) {
  return std::make_unique<PPImageList>(capacity);
}
