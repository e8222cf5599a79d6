// One print document written as PDF into an open file: pages drawn one after
// another, their content compressed on worker threads a batch at a time and
// written in order, or pages composed elsewhere added in order; each picture
// written once, the fonts at the end. With several pages per sheet the pages
// go onto sheets in order.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "pdf/output_sink.h"
#include "pdf/page_content.h"
#include "pdf/pdf_document.h"
#include "pdf/sheet_writer.h"

class PPPdfJob {
 public:
  // Pages `widthPoints` by `heightPoints`, `pagesPerSheet` (1, 2 or 4) on
  // each sheet; the file stays the caller's.
  PPPdfJob(int fd, double widthPoints, double heightPoints, const std::string& title,
           int pagesPerSheet = 1);
  ~PPPdfJob();
  PPPdfJob(const PPPdfJob&) = delete;
  PPPdfJob& operator=(const PPPdfJob&) = delete;

  // The page being drawn, begun on first use after the last one ended.
  PPPageContent& page();
  // Ends the page being drawn, if one was begun.
  void endPage();
  // Ends the last page and writes the rest of the document; the first
  // failure on the way, when anything failed.
  PPStatus finish();
  std::size_t pages() const { return pages_; }
  // A page composed and compressed elsewhere, added after the pages before;
  // the job's first failure when it could not be.
  PPStatus addPage(PPPdfPage page);

  // Pictures are registered only on the thread that adds the pages, and
  // looked up from any.
  // The picture of `source`'s rectangle `from`, written once per job.
  bool imageOf(const QImage& source, const QRect& from, PPPdfImageId& id);
  // That picture when it is registered already.
  bool registeredImage(const QImage& source, const QRect& from, PPPdfImageId& id) const;
  // A glyph drawn as a picture, for faces that cannot be embedded: the
  // picture and where it lies from the glyph's origin, in its pixels.
  struct GlyphImage {
    PPPdfImageId id = 0;
    QRect box;
  };
  bool glyphImageOf(const void* face, uint32_t glyph, double pixelSize, const QImage& image,
                    const QRect& box, GlyphImage& out);
  // A glyph that shows nothing, kept with picture 0.
  void blankGlyph(const void* face, uint32_t glyph, double pixelSize);
  const GlyphImage* cachedGlyph(const void* face, uint32_t glyph, double pixelSize) const;

 private:
  void flushPending();
  // The finished page onto its sheet, or as a page of its own.
  PPStatus place(PPPdfPage page);
  // Keeps the first failure for finish(); `status` passes through.
  PPStatus remember(PPStatus status);
  bool addImage(const QImage& image, PPPdfImageId& id);
  using ImageKey = std::tuple<int64_t, int, int, int, int>;
  static ImageKey imageKey(const QImage& source, const QRect& from);

  PPPdfFdSink sink_;
  PPPdfDocument document_;
  std::unique_ptr<PPPdfSheets> sheets_;  // with more pages than one a sheet
  double width_, height_;
  std::unique_ptr<PPPageContent> current_;
  std::vector<std::unique_ptr<PPPageContent>> pending_;
  mutable std::mutex pictures_;  // guards the two maps
  std::map<ImageKey, PPPdfImageId> images_;
  std::map<std::tuple<const void*, uint32_t, double>, GlyphImage> glyphs_;
  std::size_t pages_ = 0;
  PPStatus failure_;
};
