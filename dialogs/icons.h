// Icon resources and image lists of toolbar images.
#pragma once

#include <QIcon>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics_objects.h"

// The icon resource ":/icons/<name>.png", or a null icon when the program
// carries none of that name.
QIcon PPIcon(std::string_view resourceName);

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
