#include "compose/glyph_runs.h"

#include <QByteArray>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <hb-ot.h>

namespace {

// Raw fonts of a few sizes per face: the print size and the zooms' sizes.
constexpr std::size_t kKeptRawFonts = 64;

QByteArray blobBytes(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  QByteArray bytes(data, static_cast<qsizetype>(length));
  hb_blob_destroy(blob);
  return bytes;
}

// The face as a font file of its own: a face inside a collection is rebuilt
// from its tables, since raw fonts load the first face of a file.
QByteArray faceBytes(const PPFace& face) {
  hb_face_t* source = face.hbFace();
  if (face.where().index == 0) return blobBytes(hb_face_reference_blob(source));
  hb_face_t* builder = hb_face_builder_create();
  hb_tag_t tags[64];
  unsigned start = 0;
  for (;;) {
    unsigned count = 64;
    hb_face_get_table_tags(source, start, &count, tags);
    if (count == 0) break;
    for (unsigned i = 0; i < count; ++i) {
      hb_blob_t* table = hb_face_reference_table(source, tags[i]);
      hb_face_builder_add_table(builder, tags[i], table);
      hb_blob_destroy(table);
    }
    start += count;
  }
  QByteArray bytes = blobBytes(hb_face_reference_blob(builder));
  hb_face_destroy(builder);
  return bytes;
}

QByteArray tableOf(const PPFace& face, hb_tag_t tag) {
  return blobBytes(hb_face_reference_table(face.hbFace(), tag));
}

QString nameOf(const PPFace& face, hb_ot_name_id_t id) {
  char text[256];
  unsigned length = sizeof text;
  if (!hb_ot_name_get_utf8(face.hbFace(), id, hb_language_from_string("en", -1), &length, text))
    return {};
  return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// The toolkit's font of the same file, found by the face's names and checked
// by its header table: printers embed such a font as text, while a font
// loaded from bytes is drawn as outlines.
QRawFont fromFontDatabase(const PPFace& face) {
  const QByteArray head = tableOf(face, HB_TAG('h', 'e', 'a', 'd'));
  if (head.isEmpty()) return {};
  hb_font_t* font = hb_font_create(face.hbFace());
  const float weight = hb_style_get_value(font, HB_STYLE_TAG_WEIGHT);
  const bool italic = hb_style_get_value(font, HB_STYLE_TAG_ITALIC) > 0.5f;
  hb_font_destroy(font);
  for (hb_ot_name_id_t family : {HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY}) {
    const QString name = nameOf(face, family);
    if (name.isEmpty()) continue;
    for (int byStyleName = 1; byStyleName >= 0; --byStyleName) {
      QFont wanted(name);
      wanted.setStyleStrategy(QFont::NoFontMerging);
      wanted.setHintingPreference(QFont::PreferNoHinting);
      wanted.setPixelSize(12);
      if (byStyleName) {
        const QString style = nameOf(face, family == HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY
                                               ? HB_OT_NAME_ID_TYPOGRAPHIC_SUBFAMILY
                                               : HB_OT_NAME_ID_FONT_SUBFAMILY);
        if (style.isEmpty()) continue;
        wanted.setStyleName(style);
      } else {
        wanted.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(weight), 1, 1000)));
        wanted.setItalic(italic);
      }
      QRawFont raw = QRawFont::fromFont(wanted);
      if (raw.isValid() && raw.fontTable("head") == head) return raw;
    }
  }
  return {};
}

// Guards the raw fonts kept, which any thread may ask for.
std::mutex rawFontsLock;

// A raw font at a size, with the measures its decorations need, read once.
struct SizedRawFont {
  QRawFont raw;
  double lineThickness = 1, underlinePosition = 1;
};

// With rawFontsLock held.
const QRawFont& baseFontOf(const PPFace& face) {
  static std::map<const PPFace*, QRawFont> bases;
  auto found = bases.find(&face);
  if (found != bases.end()) return found->second;
  QRawFont raw = fromFontDatabase(face);
  if (!raw.isValid()) raw.loadFromData(faceBytes(face), 12.0, QFont::PreferNoHinting);
  return bases.emplace(&face, raw).first->second;
}

// The raw font kept for the size, copied out under rawFontsLock.
SizedRawFont sizedRawFont(const PPFace& face, double pixelSize) {
  static std::map<std::pair<const PPFace*, double>, SizedRawFont> sized;
  std::lock_guard<std::mutex> hold(rawFontsLock);
  const auto key = std::make_pair(&face, pixelSize);
  auto found = sized.find(key);
  if (found != sized.end()) return found->second;
  if (sized.size() >= kKeptRawFonts) sized.clear();
  SizedRawFont made;
  made.raw = baseFontOf(face);
  if (made.raw.isValid()) {
    made.raw.setPixelSize(pixelSize);
    made.lineThickness = made.raw.lineThickness();
    made.underlinePosition = made.raw.underlinePosition();
  }
  return sized.emplace(key, made).first->second;
}

}  // namespace

QRawFont PPRawFontOf(const PPFace& face, double pixelSize) {
  return sizedRawFont(face, pixelSize).raw;
}

namespace {

void drawRuns(QPainter& painter, const PPLineLayout& layout, QPointF origin, PPTextScale scale) {
  // Neighbouring runs of one face are drawn as one.
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(static_cast<qsizetype>(layout.glyphs.size()));
  positions.reserve(static_cast<qsizetype>(layout.glyphs.size()));
  const auto& runs = layout.runs;
  for (std::size_t r = 0; r < runs.size();) {
    const PPFace* face = runs[r].face;
    const double points = runs[r].points;
    glyphs.clear();
    positions.clear();
    for (; r < runs.size() && runs[r].face == face && runs[r].points == points; ++r) {
      const PPGlyphRun& run = runs[r];
      const auto ids = layout.glyphsOf(run);
      const auto x = layout.xOf(run), y = layout.yOf(run);
      for (std::size_t g = 0; g < ids.size(); ++g) {
        glyphs.push_back(ids[g]);
        positions.push_back(QPointF(x[g] * scale.x, -y[g] * scale.y));
      }
    }
    if (!face || glyphs.isEmpty()) continue;
    const QRawFont raw = PPRawFontOf(*face, points * scale.y);
    if (!raw.isValid()) continue;
    QGlyphRun drawn;
    drawn.setRawFont(raw);
    drawn.setGlyphIndexes(glyphs);
    drawn.setPositions(positions);
    painter.drawGlyphRun(origin, drawn);
  }
}

}  // namespace

void PPDrawLineLayout(QPainter& painter, const PPLineLayout& layout, QPointF origin,
                      PPTextScale scale) {
  // On a device of more (or fewer) pixels than logical ones the glyphs are
  // set at its own pixels, at their size there, not scaled from another.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  if (ratio == 1 || !painter.worldTransform().isIdentity()) {
    drawRuns(painter, layout, origin, scale);
    return;
  }
  painter.save();
  painter.scale(1 / ratio, 1 / ratio);
  drawRuns(painter, layout, origin * ratio, PPTextScale{scale.x * ratio, scale.y * ratio});
  painter.restore();
}

std::vector<QRectF> PPDecorationBars(const PPTextFont& font, QPointF origin, double width,
                                     PPTextScale scale, PPRunDecoration decoration) {
  std::vector<QRectF> bars;
  if (!(decoration.underline || decoration.strikeOut) || !(width > 0)) return bars;
  const SizedRawFont sized = sizedRawFont(font.face(), font.points() * scale.y);
  const bool valid = sized.raw.isValid();
  const double thickness = valid ? std::max(1.0, sized.lineThickness) : 1.0;
  if (decoration.underline) {
    const double below = valid ? sized.underlinePosition : 1.0;
    bars.emplace_back(origin.x(), origin.y() + below, width, thickness);
  }
  if (decoration.strikeOut) {
    const double above = font.metrics().ascent * scale.y / 3;
    bars.emplace_back(origin.x(), origin.y() - above - thickness / 2, width, thickness);
  }
  return bars;
}
