// A PDF document written page by page to a sink: each page's content as it
// is added, each image once when a page first shows it, the fonts as
// subsets of the glyphs all pages show when the document is finished.
#pragma once

#include <cstdint>
#include <ctime>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/image_objects.h"
#include "pdf/object_writer.h"
#include "pdf/output_sink.h"
#include "pdf/pdf_page.h"
#include "engine/status.h"

struct PPPdfInfo {
  std::string title;
  std::string producer;
  std::time_t created = 0;
};

// Not thread-safe: pages are built anywhere, then added here in order.
class PPPdfDocument {
 public:
  PPPdfDocument(PPPdfSink& sink, PPPdfInfo info);
  ~PPPdfDocument();
  PPPdfDocument(const PPPdfDocument&) = delete;
  PPPdfDocument& operator=(const PPPdfDocument&) = delete;

  // An image for pages to show (PPPrepareRgbImage's pixels), written once
  // when a page first shows it. Pixels that make no image are refused here;
  // a large image is compressed on a thread of its own, and a failure of
  // that fails the document when a page first shows the image.
  PPStatus addRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                       std::string_view alpha, PPPdfImageId& id);

  // The next page. After a failure the document stays failed.
  PPStatus addPage(PPPdfPage page);
  // A page kept as a form, its media box its bounding box, to be shown on
  // sheets; not a page of the document itself.
  PPStatus addForm(PPPdfPage page, PPPdfFormId& id);
  // The next page: a sheet `width` by `height` points showing forms added
  // before, each through its matrix, in the order given.
  PPStatus addSheet(double width, double height, const std::vector<PPPdfFormPlacement>& forms);
  // The fonts, the page tree, the document information and the
  // cross-reference table, then everything flushed to the sink.
  PPStatus finish();

 private:
  struct Font {
    const PPFace* face;
    uint32_t number;
    std::map<uint32_t, std::string> glyphs;
    // By glyph: kKnownGlyph once in `glyphs`, kNamedGlyph once with its characters.
    std::vector<uint8_t> named;
  };
  static constexpr uint8_t kKnownGlyph = 1, kNamedGlyph = 2;
  struct Image {
    PPPdfImageData data;
    PPStatus prepared;  // what preparing `data` came to
    // A large picture's preparation, under way on a thread of its own while
    // pages are composed; waited for before the picture is written or
    // dropped, and so ended before what it fills.
    std::future<void> compressed;
    uint32_t number = 0;  // 0 until a page shows it
  };
  // The document's first failure, kept, and returned.
  PPStatus fail(std::string why);
  // The first failure, or the failure of adding `what` to a finished document.
  PPStatus refusal(const char* what);
  // The page's fonts and images as resource entries, each image written when
  // first shown; a fault of the page fails the document, `where` naming it.
  PPStatus resourcesOf(PPPdfPage& page, const std::string& where, std::string& resources);
  void fontResources(const std::vector<PPPdfFaceUse>& faces, std::string& resources);
  // The glyphs of the use the font did not know yet, with their characters.
  static void learnGlyphs(Font& font, const PPPdfFaceUse& use);
  PPStatus imageResources(const std::vector<PPPdfImageId>& images, const std::string& where,
                          std::string& resources);
  PPStatus writePage(double width, double height, const std::string& resources,
                     std::string_view content);
  PPStatus sinkStatus();
  Font& fontOf(const PPFace* face);
  // The fonts' subsets made at once, then written in order.
  PPStatus writeFonts();
  // The page tree, the catalog and the document information, which is
  // returned.
  std::string writeStructure();

  PPPdfSink& sink_;
  PPPdfInfo info_;
  PPObjectWriter writer_;
  uint32_t catalog_, pageTree_, infoObject_;
  std::vector<uint32_t> pages_;
  std::vector<std::unique_ptr<Font>> fonts_;    // in order of first use
  std::vector<std::unique_ptr<Image>> images_;  // by id - 1
  std::vector<uint32_t> forms_;                 // object numbers, by id - 1
  PPStatus failed_;
  bool finished_ = false;
};
