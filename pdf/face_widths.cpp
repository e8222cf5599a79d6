#include "pdf/face_widths.h"

#include <hb.h>

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "pdf/pdf_syntax.h"
#include "text/hb_handles.h"

namespace {

bool hasTable(hb_face_t* face, hb_tag_t tag) {
  const PPHbBlob blob(hb_face_reference_table(face, tag));
  return hb_blob_get_length(blob.get()) > 0;
}

// The face's outlines, and for CFF ones their charset; a CFF table that
// cannot be read leaves the face without outlines to embed.
PPPdfOutlines outlinesOf(hb_face_t* face, PPCffCharset& charset) {
  if (hasTable(face, HB_TAG('g', 'l', 'y', 'f')) && hasTable(face, HB_TAG('l', 'o', 'c', 'a')))
    return PPPdfOutlines::TrueType;
  const PPHbBlob blob(hb_face_reference_table(face, HB_TAG('C', 'F', 'F', ' ')));
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  if (size == 0 || !PPReadCffCharset({data, size}, charset).ok()) return PPPdfOutlines::None;
  // Glyphs that are their own CIDs need no table.
  bool identity = true;
  for (std::size_t g = 0; g < charset.cids.size() && identity; ++g) identity = charset.cids[g] == g;
  if (identity) std::vector<uint16_t>().swap(charset.cids);
  return PPPdfOutlines::Cff;
}

std::unique_ptr<PPPdfFaceWidths> measure(const PPFace& face) {
  auto widths = std::make_unique<PPPdfFaceWidths>();
  hb_face_t* hb = face.hbFace();
  if (face.loaded()) widths->outlines = outlinesOf(hb, widths->charset);
  widths->embeddable = widths->outlines != PPPdfOutlines::None;
  const PPHbFont owned(hb_font_create(hb));
  hb_font_t* font = owned.get();
  const unsigned upem = face.unitsPerEm() > 0 ? face.unitsPerEm() : 1000;
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  const unsigned count = hb_face_get_glyph_count(hb);
  widths->advance.resize(count);
  for (unsigned g = 0; g < count; ++g) {
    const hb_position_t a = hb_font_get_glyph_h_advance(font, g);
    widths->advance[g] = PPRoundTo(1000.0 * a / upem, 3);
  }
  hb_codepoint_t blank = 0;
  if (hb_font_get_nominal_glyph(font, 0x20, &blank) && blank < count && widths->advance[blank] > 0)
    widths->blank = blank;
  widths->shortCodes = count <= kPPShortCodeGlyphs;
  return widths;
}

}  // namespace

const PPPdfFaceWidths& PPPdfWidthsOf(const PPFace& face) {
  // Pages on several threads ask at once: a face measured before is read
  // under a shared hold.
  static std::shared_mutex mutex;
  static std::map<const PPFace*, std::unique_ptr<PPPdfFaceWidths>> known;
  {
    std::shared_lock<std::shared_mutex> reading(mutex);
    if (auto found = known.find(&face); found != known.end()) return *found->second;
  }
  std::lock_guard<std::shared_mutex> lock(mutex);
  auto& slot = known[&face];
  // Looked up again under the exclusive lock, as another thread may have measured the face after
  // the shared lock was released.
  if (!slot) slot = measure(face);
  return *slot;
}
