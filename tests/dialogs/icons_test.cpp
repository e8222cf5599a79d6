/*
 * Checks that icons load by resource name, that a missing name gives a null icon, and that image
 * lists count as graphics objects for as long as they live.
 */
#include "dialogs/icons.h"
#include "engine/graphics_objects.h"
#include "test_icon_colours.h"
#include "test_support.h"

namespace {

TEST(Icons, ResourcesAreFoundByNameAndMissingOnesAreNull) {
  const QIcon icon = PPIcon("dlgtest");
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(24, 24).toImage();
  EXPECT_EQ(image.size(), QSize(24, 24));
  // One pixel near the corner and one in the middle tell the icon's two colours apart.
  EXPECT_EQ(image.pixel(1, 1), kTestIconEdge);
  EXPECT_EQ(image.pixel(12, 12), kTestIconCentre);
  EXPECT_TRUE(PPIcon("pplogo-missing").isNull());
  EXPECT_TRUE(PPIcon("").isNull());

  ScopedDialog with(NewTestDialog());
  PPSetDialogIcon(with, "dlgtest");
  EXPECT_EQ(with.widget()->windowIcon().pixmap(24, 24).toImage().pixel(12, 12), kTestIconCentre);
  ScopedDialog without(NewTestDialog());
  PPSetDialogIcon(without, "pplogo-missing");
  EXPECT_TRUE(without.widget()->windowIcon().isNull());  // the system's default shows
}

TEST(Icons, ImageListsAreCountedGraphicsObjectsUntilDestroyed) {
  // Counts are compared with this start value, so objects already alive do not matter.
  const int start = PPGraphicsObjectCount();
  {
    PPImageListSlot toolbarImages = PPNewImageList(20);
    PPImageListSlot hostImages = PPNewImageList(10);
    EXPECT_EQ(PPGraphicsObjectCount(), start + 2);
    EXPECT_EQ(toolbarImages->add("dlgtest"), 0);
    EXPECT_EQ(toolbarImages->add("missing"), 1);  // keeps its place, empty
    EXPECT_EQ(toolbarImages->add("dlgtest"), 2);
    EXPECT_EQ(toolbarImages->count(), 3);
    EXPECT_FALSE(toolbarImages->image(0).isNull());
    EXPECT_TRUE(toolbarImages->image(1).isNull());
    // Index 3 is past the end and gives a null image.
    EXPECT_TRUE(toolbarImages->image(3).isNull());
    // Resetting releases one list at once; the other goes with its slot at the block's end.
    hostImages.reset();
    EXPECT_EQ(PPGraphicsObjectCount(), start + 1);
  }
  EXPECT_EQ(PPGraphicsObjectCount(), start);
}

}  // namespace
