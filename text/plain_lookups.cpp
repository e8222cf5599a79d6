#include "text/plain_lookups.h"

#include <hb-ot.h>

#include <initializer_list>

#include "text/hb_handles.h"

namespace {

using PPHbSet = PPHbHandle<hb_set_t, hb_set_destroy>;

// Big-endian fields of a table, every read checked against its length.
class TableBytes {
 public:
  explicit TableBytes(hb_blob_t* blob) {
    unsigned length = 0;
    data_ = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob, &length));
    size_ = data_ ? length : 0;
  }
  bool u16(uint32_t at, uint32_t& out) const {
    if (at + 2 > size_ || at + 2 < at) return false;
    out = uint32_t{data_[at]} << 8 | data_[at + 1];
    return true;
  }
  bool u32(uint32_t at, uint32_t& out) const {
    uint32_t high = 0, low = 0;
    if (!u16(at, high) || !u16(at + 2, low)) return false;
    out = high << 16 | low;
    return true;
  }
  bool empty() const { return size_ == 0; }

 private:
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

// The glyphs of a coverage table into `into`; false when it cannot be read.
bool readCoverage(const TableBytes& t, uint32_t at, hb_set_t* into) {
  uint32_t format = 0, count = 0;
  if (!t.u16(at, format) || !t.u16(at + 2, count)) return false;
  for (uint32_t k = 0; k < count; ++k) {
    if (format == 1) {
      uint32_t glyph = 0;
      if (!t.u16(at + 4 + 2 * k, glyph)) return false;
      hb_set_add(into, glyph);
    } else if (format == 2) {
      uint32_t first = 0, last = 0;
      if (!t.u16(at + 4 + 6 * k, first) || !t.u16(at + 6 + 6 * k, last)) return false;
      if (first <= last) hb_set_add_range(into, first, last);
    } else {
      return false;
    }
  }
  return true;
}

constexpr uint32_t kPairPos = 2, kMarkToBase = 4, kMarkToMark = 6, kExtension = 9;
constexpr uint32_t kIgnoreBaseGlyphs = 0x0002, kXAdvance = 0x0004;

// What a positioning lookup can do to runs of plain glyphs.
enum class Reach { Kerns, MarksOnly, Anything };

// A subtable's reach; `marks` gathers the glyphs a mark lookup starts at.
Reach subtableReach(const TableBytes& t, uint32_t type, uint32_t at, hb_set_t* marks) {
  if (type == kExtension) {
    uint32_t format = 0, inner = 0, offset = 0;
    if (!t.u16(at, format) || format != 1 || !t.u16(at + 2, inner) || inner == kExtension ||
        !t.u32(at + 4, offset))
      return Reach::Anything;
    return subtableReach(t, inner, at + offset, marks);
  }
  if (type == kPairPos) {
    uint32_t first = 0, second = 0;
    if (!t.u16(at + 4, first) || !t.u16(at + 6, second)) return Reach::Anything;
    return (first & ~kXAdvance) == 0 && second == 0 ? Reach::Kerns : Reach::Anything;
  }
  if (type >= kMarkToBase && type <= kMarkToMark) {
    uint32_t format = 0, coverage = 0;
    if (!t.u16(at, format) || format != 1 || !t.u16(at + 2, coverage) ||
        !readCoverage(t, at + coverage, marks))
      return Reach::Anything;
    return Reach::MarksOnly;
  }
  return Reach::Anything;
}

// The reach of positioning lookup `index`: the widest of its subtables'.
Reach lookupReach(const TableBytes& t, unsigned index, hb_set_t* marks) {
  uint32_t list = 0, count = 0, offset = 0, type = 0, flags = 0, subtables = 0;
  if (!t.u16(8, list) || !t.u16(list, count) || index >= count ||
      !t.u16(list + 2 + 2 * index, offset))
    return Reach::Anything;
  const uint32_t at = list + offset;
  if (!t.u16(at, type) || !t.u16(at + 2, flags) || !t.u16(at + 4, subtables))
    return Reach::Anything;
  Reach reach = Reach::MarksOnly;
  for (uint32_t k = 0; k < subtables; ++k) {
    uint32_t sub = 0;
    if (!t.u16(at + 6 + 2 * k, sub)) return Reach::Anything;
    const Reach r = subtableReach(t, type, at + sub, marks);
    if (r == Reach::Anything) return r;
    if (r == Reach::Kerns) reach = r;
  }
  // Pairs skipping base glyphs are not neighbours in a run of them.
  if (reach == Reach::Kerns && (flags & kIgnoreBaseGlyphs)) return Reach::Anything;
  return reach;
}

bool hasTable(hb_face_t* face, hb_tag_t tag) {
  const PPHbBlob blob(hb_face_reference_table(face, tag));
  return hb_blob_get_length(blob.get()) > 0;
}

// Marks in `plain` the characters whose glyphs no lookup of the table but
// pair kerning (and, for positioning, mark attachment at other glyphs) can
// reach in runs of the script; notes pair kerning in `kerns`.
void readPlan(hb_face_t* face, hb_shape_plan_t* plan, hb_tag_t table, const hb_set_t* ascii,
              hb_set_t* reached, bool& kerns) {
  const PPHbBlob blob(hb_face_reference_table(face, table));
  const TableBytes bytes(blob.get());
  PPHbSet lookups(hb_set_create());
  hb_ot_shape_plan_collect_lookups(plan, table, lookups.get());
  for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups.get(), &l);) {
    PPHbSet input(hb_set_create());
    hb_ot_layout_lookup_collect_glyphs(face, table, l, nullptr, input.get(), nullptr, nullptr);
    hb_set_intersect(input.get(), ascii);
    if (hb_set_is_empty(input.get())) continue;
    if (table == HB_OT_TAG_GPOS) {
      PPHbSet marks(hb_set_create());
      const Reach reach = lookupReach(bytes, l, marks.get());
      if (reach == Reach::Kerns) {
        kerns = true;
        continue;
      }
      if (reach == Reach::MarksOnly) {
        hb_set_intersect(marks.get(), ascii);
        hb_set_union(reached, marks.get());
        continue;
      }
    }
    hb_set_union(reached, input.get());
  }
}

}  // namespace

PPPlainLookups PPPlainLookupsOf(hb_face_t* face) {
  PPPlainLookups out;
  for (hb_tag_t other : {HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'),
                         HB_TAG('k', 'e', 'r', 'x'), HB_TAG('t', 'r', 'a', 'k')})
    if (hasTable(face, other)) return out;
  const PPHbFont font(hb_font_create(face));
  hb_codepoint_t glyphs[kPPPlainCount] = {};
  PPHbSet ascii(hb_set_create());
  for (int c = 0; c < kPPPlainCount; ++c) {
    if (!hb_font_get_nominal_glyph(font.get(), kPPPlainFirst + c, &glyphs[c])) glyphs[c] = 0;
    // Marks and ligatures may be skipped between neighbours.
    const hb_ot_layout_glyph_class_t kind = hb_ot_layout_get_glyph_class(face, glyphs[c]);
    if (glyphs[c] && (kind == HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED ||
                      kind == HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH))
      hb_set_add(ascii.get(), glyphs[c]);
  }
  // A legacy kerning table moves second glyphs too: its pairs are found
  // out when they are shaped.
  const bool legacyKern = hasTable(face, HB_TAG('k', 'e', 'r', 'n'));
  for (int s = 0; s < kPPPlainScripts; ++s) {
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.script = s == 0 ? HB_SCRIPT_LATIN : HB_SCRIPT_INVALID;
    props.language = hb_language_get_default();
    hb_shape_plan_t* plan = hb_shape_plan_create(face, &props, nullptr, 0, nullptr);
    PPHbSet reached(hb_set_create());
    bool kerns = legacyKern;
    readPlan(face, plan, HB_OT_TAG_GSUB, ascii.get(), reached.get(), kerns);
    readPlan(face, plan, HB_OT_TAG_GPOS, ascii.get(), reached.get(), kerns);
    hb_shape_plan_destroy(plan);
    out.kerns[s] = kerns;
    for (int c = 0; c < kPPPlainCount; ++c)
      out.plain[s][c] = hb_set_has(ascii.get(), glyphs[c]) && !hb_set_has(reached.get(), glyphs[c]);
  }
  return out;
}
