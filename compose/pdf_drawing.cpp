/*
 * Writes the composers' drawing calls into a PDF page, converting pixels to points through px(),
 * py() and rect(). Text goes out as glyph runs where the page can embed their faces; other runs
 * become glyph pictures, with invisible text laid along them when the line has an embeddable face.
 * Pictures live in the job and are placed by id. A canvas that may not register them only looks
 * them up, and sets `missed_` when one is absent.
 */
#include "compose/pdf_drawing.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

#include "compose/glyph_runs.h"
#include "compose/surface.h"
#include "text/hb_handles.h"

namespace {

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
PPPdfColour pdfColour(int32_t bgr) {
  const auto v = static_cast<uint32_t>(bgr);
  return PPPdfColour{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
                     static_cast<uint8_t>((v >> 16) & 0xFF)};
}

PPDashStyle dashOf(int style) {
  switch (style) {
    case PPPenDash: return PPDashStyle::Dash;
    case PPPenDot: return PPDashStyle::Dot;
    case PPPenDashDot: return PPDashStyle::DashDot;
    case PPPenDashDotDot: return PPDashStyle::DashDotDot;
    default: return PPDashStyle::Solid;
  }
}

}  // namespace

// At 600 pixels per inch a pixel is 72 / 600 = 0.12 points. A resolution below 1 counts as 1 here,
// which keeps the division finite.
PPPdfCanvas::PPPdfCanvas(PPPdfJob& job, QPointF origin, int ppiX, int ppiY)
    : job_(job), origin_(origin), ppiY_(ppiY), kx_(72.0 / std::max(1, ppiX)),
      ky_(72.0 / std::max(1, ppiY)) {}

PPPdfCanvas::PPPdfCanvas(const PPPdfCanvas& canvas, PPPageContent& page, bool registers)
    : job_(canvas.job_), page_(&page), registers_(registers), origin_(canvas.origin_),
      ppiY_(canvas.ppiY_), kx_(canvas.kx_), ky_(canvas.ky_) {}

// The origin moves the position but not the size: at 600 ppi with an origin of 100, a left of 300
// and width of 600 become 48 and 72 points.
PPPdfRect PPPdfCanvas::rect(const QRectF& r) const {
  return PPPdfRect{px(r.left()), py(r.top()), r.width() * kx_, r.height() * ky_};
}

void PPPdfCanvas::text(const PPLineLayout& layout, std::string_view line, QPointF at,
                       int32_t colour) {
  if (layout.runs.empty()) return;
  PPPageContent& content = page();
  bool all = true;
  if (layout.plain)  // of one face
    all = layout.runs.front().face && content.embeds(*layout.runs.front().face);
  else
    for (const PPGlyphRun& run : layout.runs) all = all && run.face && content.embeds(*run.face);
  if (all) {
    content.text(layout, line, px(at.x()), py(at.y()), pdfColour(colour));
    missingBoxes(layout, at);
    return;
  }
  embedded_.clear();
  embedded_.advance = layout.advance;
  const PPFace* standIn = nullptr;
  // The first embeddable face carries the invisible text. Without one, the line is pictures only.
  for (const PPGlyphRun& run : layout.runs)
    if (run.face && content.embeds(*run.face) && !standIn) standIn = run.face;
  for (const PPGlyphRun& run : layout.runs) {
    if (!run.face) continue;
    if (content.embeds(*run.face)) {
      embedded_.addRun(run, layout.glyphsOf(run), layout.xOf(run), layout.yOf(run),
                       layout.clustersOf(run));
    } else {
      glyphPictures(layout, run, at);
      if (standIn) addInvisibleText(layout, run, *standIn);
    }
  }
  if (!embedded_.runs.empty()) {
    content.text(embedded_, line, px(at.x()), py(at.y()), pdfColour(colour));
    missingBoxes(embedded_, at);
  }
}

void PPPdfCanvas::addInvisibleText(const PPLineLayout& layout, const PPGlyphRun& run,
                                   const PPFace& face) {
  hb_codepoint_t glyph = 0;
  const PPHbFont font(hb_font_create(face.hbFace()));
  if (!hb_font_get_nominal_glyph(font.get(), kPPInvisibleStandIn, &glyph) || glyph == 0) return;
  // One stand-in glyph where each cluster begins.
  const auto clusters = layout.clustersOf(run);
  const auto xs = layout.xOf(run);
  std::vector<uint32_t> glyphs, starts;
  std::vector<double> x, y;
  for (std::size_t g = 0; g < clusters.size(); ++g) {
    if (g > 0 && clusters[g] == clusters[g - 1]) continue;
    glyphs.push_back(glyph);
    starts.push_back(clusters[g]);
    x.push_back(xs[g]);
    y.push_back(0);
  }
  PPGlyphRun stand = run;
  stand.face = &face;
  stand.invisible = true;
  embedded_.addRun(stand, {glyphs.data(), glyphs.size()}, {x.data(), x.size()},
                   {y.data(), y.size()}, {starts.data(), starts.size()});
}

void PPPdfCanvas::missingBoxes(const PPLineLayout& layout, QPointF at) {
  // Viewers show the missing glyph of an embedded font as nothing; its box
  // is placed as a picture over it, as the screen shows it. A line of plain
  // words has none.
  if (layout.plain ||
      std::find(layout.glyphs.begin(), layout.glyphs.end(), 0u) == layout.glyphs.end())
    return;
  for (const PPGlyphRun& run : layout.runs) {
    const auto glyphs = layout.glyphsOf(run);
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
      glyphPictures(layout, run, at, true);
  }
}

void PPPdfCanvas::glyphPictures(const PPLineLayout& layout, const PPGlyphRun& run, QPointF at,
                                bool missingOnly) {
  // A 12 point run at 600 ppi is rendered at 100 pixels. The size is part of the lookup, so each
  // size of a glyph has its own picture.
  const double pixelSize = run.points * ppiY_ / 72.0;
  const double pixelsPerPoint = 1.0 / ky_;
  const auto glyphs = layout.glyphsOf(run);
  const auto x = layout.xOf(run), y = layout.yOf(run);
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    if (missingOnly && glyphs[g] != 0) continue;
    const PPPdfJob::GlyphImage* picture = job_.cachedGlyph(run.face, glyphs[g], pixelSize);
    // Declared outside the branch below because `picture` may point to it until the image is
    // placed at the end of the turn.
    PPPdfJob::GlyphImage made;
    if (!picture && !registers_) {
      missed_ = true;
      continue;
    }
    if (!picture) {
      const QRawFont raw = PPRawFontOf(*run.face, pixelSize);
      // An invalid font yields an empty box too, so it is treated like a glyph without ink.
      const QRect box = raw.isValid() ? raw.boundingRect(glyphs[g]).toAlignedRect() : QRect();
      if (box.isEmpty()) {
        job_.blankGlyph(run.face, glyphs[g], pixelSize);
        continue;
      }
      QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      {
        // The inner block ends the painter before the image is handed to the job.
        QPainter p(&image);
        QGlyphRun one;
        one.setRawFont(raw);
        one.setGlyphIndexes({glyphs[g]});
        one.setPositions({QPointF(0, 0)});
        // Shifts the glyph's box to the image's corner: a box at left 3, top -70 puts the glyph
        // origin at (-3, 70). The box is kept with the picture to undo this shift when placing it.
        p.drawGlyphRun(QPointF(-box.left(), -box.top()), one);
      }
      if (!job_.glyphImageOf(run.face, glyphs[g], pixelSize, image, box, made)) continue;
      picture = &made;
    }
    if (picture->id == 0) continue;  // a glyph that shows nothing
    // Layout offsets are scaled from points to pixels; y is subtracted because it grows upwards
    // there and downwards on the page.
    const QPointF origin(at.x() + x[g] * pixelsPerPoint, at.y() - y[g] * pixelsPerPoint);
    page().image(picture->id, rect(QRectF(picture->box).translated(origin)));
  }
}

void PPPdfCanvas::line(QPointF from, QPointF to, const PPPdfPen& pen) {
  PPPageContent& content = page();
  content.setStrokeColour(pdfColour(pen.colour));
  // At least one pixel wide, since a PDF line width of 0 means the thinnest line the device can
  // draw.
  content.setLineWidth(std::max(1.0, pen.width) * ky_);
  content.setDash(dashOf(pen.style));
  content.line(px(from.x()), py(from.y()), px(to.x()), py(to.y()));
}

void PPPdfCanvas::fill(const QRectF& r, int32_t colour, double radius) {
  PPPageContent& content = page();
  content.setFillColour(pdfColour(colour));
  if (radius > 0)
    content.roundedRectangle(rect(r), radius * ky_, PPPaint::Fill);
  else
    content.rectangle(rect(r), PPPaint::Fill);
}

void PPPdfCanvas::outline(const QRectF& r, const PPPdfPen& pen, double radius) {
  PPPageContent& content = page();
  const double w = std::max(1.0, pen.width);
  content.setStrokeColour(pdfColour(pen.colour));
  content.setLineWidth(w * ky_);
  content.setDash(dashOf(pen.style));
  // A stroke is centred on its path, so the path moves in by half the pen: a 4 pixel pen on 0 to
  // 100 runs along 2 and 98 and inks 0 to 4 and 96 to 100.
  const QRectF inner = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
  if (radius > 0)
    content.roundedRectangle(rect(inner), radius * ky_, PPPaint::Stroke);
  else
    content.rectangle(rect(inner), PPPaint::Stroke);
}

void PPPdfCanvas::stretch(const QImage& source, const QRectF& from, const QRectF& to) {
  if (!(to.width() > 0) || !(to.height() > 0)) return;
  PPPdfImageId id = 0;
  // Rounds outwards to whole source pixels: 0.5 to 9.5 becomes 0 to 10.
  const QRect area = from.toAlignedRect();
  // A failed lookup counts as missed only if the area overlaps the source; otherwise there are no
  // pixels to show and composing the page again would not help.
  if (registers_ ? job_.imageOf(source, area, id) : job_.registeredImage(source, area, id))
    page().image(id, rect(to));
  else if (!registers_ && !area.intersected(source.rect()).isEmpty())
    missed_ = true;
}
