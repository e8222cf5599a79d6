// Images registered once and shown on several pages.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "pdf/page_content.h"
#include "pdf_fixture.h"

namespace {

// pdfimages -list rows: page, type, width and object number of each image shown.
struct Shown {
  int page;
  std::string type;
  int width, object;
};
std::vector<Shown> listImages(const std::string& file) {
  std::istringstream in(RunCommand("pdfimages -list " + file));
  std::string row;
  // The column names and the row of dashes are dropped before the first image.
  std::getline(in, row);
  std::getline(in, row);
  std::vector<Shown> shown;
  while (std::getline(in, row)) {
    std::istringstream cells(row);
    std::vector<std::string> cell;
    for (std::string c; cells >> c;) cell.push_back(c);
    // Rows too short for the cells read below are passed over, which also guards the indexing. The
    // object ID takes cells 10 and 11, and the number in cell 10 tells stored images apart.
    if (cell.size() < 12) continue;
    shown.push_back(Shown{std::stoi(cell[0]), cell[2], std::stoi(cell[3]), std::stoi(cell[10])});
  }
  return shown;
}

TEST(PdfImages, AnImageOnThreePagesIsStoredOnce) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Images", "Folioscope test", 0});
  const uint32_t w = 16, h = 8;
  std::string rgb, alpha;
  for (uint32_t i = 0; i < w * h; ++i) {
    rgb += static_cast<char>(i);
    rgb += static_cast<char>(255 - i);
    rgb += static_cast<char>(i * 7);
    // With 128 pixels the mask runs from 0 to 254 in steps of 2, so it is not uniform.
    alpha += static_cast<char>(i * 2);
  }
  PPPdfImageId picture = 0, photo = 0, unused = 0;
  ASSERT_TRUE(document.addRgbImage(w, h, rgb, alpha, picture).ok());
  // Its width of 40 is what singles this image out in the listing; without an alpha plane it gets
  // no mask.
  ASSERT_TRUE(document.addRgbImage(40, 30, std::string(40 * 30 * 3, '\x5A'), {}, photo).ok());
  // The same colours as the first picture but no mask, and no page shows it. It must leave no
  // object behind.
  ASSERT_TRUE(document.addRgbImage(w, h, rgb, {}, unused).ok());
  for (int p = 0; p < 3; ++p) {
    PPPageContent content(300, 400);
    content.image(picture, PPPdfRect{10, 10, 64, 32});
    content.image(picture, PPPdfRect{100, 10, 32, 16});
    // Index 1 is the page that pdfimages numbers 2, where the check below expects no image 40
    // wide.
    if (p != 1) content.image(photo, PPPdfRect{10, 100, 120, 90});
    ASSERT_TRUE(document.addPage(content.finish()).ok());
  }
  ASSERT_TRUE(document.finish().ok());
  const std::string file = SaveTestFile(out.str());

  int status = -1;
  const std::string check = RunCommand("qpdf --check " + file, &status);
  EXPECT_EQ(status, 0) << check;

  std::map<std::string, std::set<int>> objects;  // by type
  std::map<int, int> shownOn;                     // object: rows
  for (const Shown& s : listImages(file)) {
    // A set of object numbers per type: an image stored again for another page would add a second
    // number.
    objects[s.type].insert(s.object);
    ++shownOn[s.object];
    if (s.type == "image" && s.width == 40) {
      EXPECT_NE(s.page, 2);
    }
  }
  EXPECT_EQ(objects["image"].size(), 2u);  // the unused image is not written
  EXPECT_EQ(objects["smask"].size(), 1u);
  const std::string count = RunCommand("qpdf --show-npages " + file);
  EXPECT_EQ(count, "3\n");
  int rows = 0;
  for (const auto& entry : shownOn) rows += entry.second;
  // That makes 12 rows for the picture and its mask and 2 for the photo, 14 in all.
  EXPECT_EQ(rows, 3 * 2 * 2 + 2);  // the picture and its mask twice a page, the photo twice

  std::remove(file.c_str());
}

// Large pictures are compressed while pages go on: the pixels given are
// copied at once, and a picture never shown is dropped without harm.
TEST(PdfImages, ALargePictureShowsThePixelsGivenWhenItWasAdded) {
  const uint32_t w = 200, h = 150;  // 90,000 bytes of RGB
  std::string rgb;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) rgb += {static_cast<char>(x), static_cast<char>(y), '\x40'};
  // A separate copy, because the buffer itself is overwritten before the document is finished.
  const std::string expected = rgb;
  std::ostringstream out;
  {
    PPPdfStreamSink sink(out);
    PPPdfDocument document(sink, PPPdfInfo{"Images", "Folioscope test", 0});
    PPPdfImageId picture = 0, unused = 0;
    ASSERT_TRUE(document.addRgbImage(w, h, rgb, {}, picture).ok());
    ASSERT_TRUE(document.addRgbImage(w, h, rgb, {}, unused).ok());
    // Were the document still reading from this buffer, the extracted picture would come out
    // black.
    rgb.assign(rgb.size(), '\0');  // the caller's buffer reused at once
    for (int p = 0; p < 2; ++p) {
      PPPageContent content(300, 400);
      content.image(picture, PPPdfRect{10, 10, 200, 150});
      ASSERT_TRUE(document.addPage(content.finish()).ok());
    }
    ASSERT_TRUE(document.finish().ok());
  }
  const std::string file = SaveTestFile(out.str());
  const std::vector<Shown> shown = listImages(file);
  // One row for each page; the picture that was added but never shown has none.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].object, shown[1].object);

  const std::string prefix = file + "-large";
  // The page range limits the output to the first page, whose single image pdfimages names with
  // "-000.ppm" after the prefix.
  RunCommand("pdfimages -f 1 -l 1 " + file + " " + prefix);
  std::ifstream extracted(prefix + "-000.ppm", std::ios::binary);
  const std::string ppm{std::istreambuf_iterator<char>(extracted), {}};
  const std::string header = "P6\n200 150\n255\n";
  // Nothing extracted gives an empty string, on which substr(header.size()) would throw.
  ASSERT_GT(ppm.size(), header.size());
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  // EXPECT_TRUE keeps 90,000 bytes of pixels out of the failure message that EXPECT_EQ would
  // print.
  EXPECT_TRUE(ppm.substr(header.size()) == expected);
  std::remove((prefix + "-000.ppm").c_str());
  std::remove(file.c_str());

  // Added and never shown, then the document ends unfinished.
  std::ostringstream dropped;
  PPPdfStreamSink sink(dropped);
  // Held by pointer so that reset() can destroy it without finish() while the sink and its stream
  // are still alive.
  auto document = std::make_unique<PPPdfDocument>(sink, PPPdfInfo{});
  PPPdfImageId id = 0;
  ASSERT_TRUE(document->addRgbImage(w, h, expected, {}, id).ok());
  document.reset();
}

TEST(PdfImages, BadImagesAreRefusedWithTheirCause) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{});
  PPPdfImageId id = 0;
  // 4 x 4 pixels need 48 bytes of RGB, so 47 is one short.
  EXPECT_NE(document.addRgbImage(4, 4, std::string(47, '\0'), {}, id).error.find("pixels"),
            std::string::npos);
  PPPageContent content(100, 100);
  content.image(9, PPPdfRect{0, 0, 10, 10});
  const PPStatus status = document.addPage(content.finish());
  // Showing an unknown image goes unreported while the content is built; the error arrives when
  // the page is added, with the page counted from 1.
  EXPECT_EQ(status.error, "page 1: it shows image 9, which was never registered");
}

}  // namespace
