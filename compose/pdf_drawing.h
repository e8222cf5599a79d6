// Drawing onto a printer's PDF page: the composers' printer pixels, from the
// printable area's top left, turned into points on the sheet; text as the
// laid-out glyph runs, pictures written once per job.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <string_view>

#include "printing/pdf_job.h"
#include "text/line_layout.h"

struct PPPdfPen {
  int32_t colour = 0;  // 0x00BBGGRR
  double width = 1;    // printer pixels
  int style = 0;       // PPPenStyle
};

class PPPdfCanvas {
 public:
  // `origin` is the printable area's top left on the sheet, printer pixels.
  PPPdfCanvas(PPPdfJob& job, QPointF origin, int ppiX, int ppiY);

  // A canvas like `canvas` that draws onto `page`, a page of its own: with
  // `registers`, pictures not yet in the job are registered as on the job's
  // own canvas (only on the thread that adds the pages); without, they are
  // only looked up, and one that is missing is left out and remembered
  // (missedPicture()), so that the page is composed again where it can be.
  PPPdfCanvas(const PPPdfCanvas& canvas, PPPageContent& page, bool registers);
  PPPdfCanvas(const PPPdfCanvas&) = delete;
  PPPdfCanvas& operator=(const PPPdfCanvas&) = delete;

  PPPdfJob& job() const { return job_; }
  bool missedPicture() const { return missed_; }

  // The line's runs with their baseline starting at `at`; runs in faces the
  // page cannot embed (PPPageContent::embeds) are drawn as pictures of their
  // glyphs.
  void text(const PPLineLayout& layout, std::string_view line, QPointF at, int32_t colour);
  void line(QPointF from, QPointF to, const PPPdfPen& pen);
  // A rectangle filled, or outlined with the pen along the inside of its
  // edge; corners rounded by `radius` pixels.
  void fill(const QRectF& r, int32_t colour, double radius = 0);
  void outline(const QRectF& r, const PPPdfPen& pen, double radius = 0);
  void stretch(const QImage& source, const QRectF& from, const QRectF& to);

 private:
  PPPdfRect rect(const QRectF& r) const;
  double px(double x) const { return (x + origin_.x()) * kx_; }
  double py(double y) const { return (y + origin_.y()) * ky_; }
  // The run's glyphs (only its missing glyphs, with `missingOnly`) drawn as
  // pictures.
  void glyphPictures(const PPLineLayout& layout, const PPGlyphRun& run, QPointF at,
                     bool missingOnly = false);
  void missingBoxes(const PPLineLayout& layout, QPointF at);
  // The text of a run drawn as pictures, as an invisible run of `face`.
  void addInvisibleText(const PPLineLayout& layout, const PPGlyphRun& run, const PPFace& face);
  PPPageContent& page() { return page_ ? *page_ : job_.page(); }

  PPPdfJob& job_;
  PPPageContent* page_ = nullptr;  // null: the job's page being drawn
  bool registers_ = true;
  bool missed_ = false;
  QPointF origin_;
  int ppiY_;
  double kx_, ky_;  // points per pixel
  PPLineLayout embedded_;  // a line's runs that can be embedded, when some cannot
};
