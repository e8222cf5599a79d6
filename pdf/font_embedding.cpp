/*
 * Turns a face and the glyphs used from it into the PDF objects of an embedded Type 0 font. The
 * work has two steps: PPMakeEmbeddedFont subsets the face and compresses the streams without
 * touching the writer, then PPWriteEmbeddedFont reserves object numbers and writes the
 * dictionaries around those parts. Both steps must get the same face and glyphs, because each
 * derives the subset tag and CMap name anew. A glyph is known by its id in the face and by its CID
 * in the PDF, and the two differ only for some CID-keyed CFF faces.
 */
#include "pdf/font_embedding.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/cff_charset.h"
#include "pdf/cid_cmap.h"
#include "pdf/deflate.h"
#include "pdf/face_widths.h"
#include "pdf/pdf_syntax.h"
#include "pdf/to_unicode.h"
#include "text/hb_handles.h"

namespace {

using SubsetInput = PPHbHandle<hb_subset_input_t, hb_subset_input_destroy>;

// Big-endian reads from one table of a face. A read past the end gives 0, so a missing or short
// table yields zeros instead of a failure.
struct Table {
  // Holds the bytes that `data` points into, so it has to live as long as the pointer is used.
  PPHbBlob blob;
  const uint8_t* data;
  unsigned size;
  Table(hb_face_t* face, hb_tag_t tag) : blob(hb_face_reference_table(face, tag)) {
    data = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob.get(), &size));
  }
  uint32_t u16(unsigned at) const {
    return at + 2 <= size ? static_cast<uint32_t>(data[at] << 8 | data[at + 1]) : 0;
  }
  // The narrowing restores the sign: 0xFF38 reads as 65336 and becomes -200.
  int32_t s16(unsigned at) const { return static_cast<int16_t>(static_cast<uint16_t>(u16(at))); }
  uint32_t u32(unsigned at) const { return u16(at) << 16 | u16(at + 2); }
};

// The PostScript name, reduced to the characters a font name may hold.
std::string postScriptName(const PPFace& face) {
  char buffer[128];
  // Goes in as the buffer's capacity and comes back as the length written.
  unsigned length = sizeof buffer;
  hb_ot_name_get_utf8(face.hbFace(), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length,
                      buffer);
  std::string name;
  for (unsigned i = 0; i < length && buffer[i] != '\0'; ++i) {
    const char c = buffer[i];
    // Spaces, brackets and the like are dropped, so "My Font (Bold)" becomes "MyFontBold".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_') {
      name += c;
    }
  }
  return name.empty() ? std::string("Face") : name;
}

// Whether the CFF program made still has every glyph where readers look
// for it: at its id, or at its CID.
bool keepsGlyphs(std::string_view program, const PPPdfFaceWidths& widths,
                 const std::map<uint32_t, std::string>& glyphs) {
  PPCffCharset made;
  if (!PPReadCffCharset(program, made).ok() || made.cidKeyed != widths.charset.cidKeyed)
    return false;
  // Ids were retained, so it is enough that the highest one, last in the ordered map, is below the
  // glyph count.
  if (!made.cidKeyed) return glyphs.empty() || glyphs.rbegin()->first < made.glyphs;
  // One entry for each value a 16-bit CID can take.
  std::vector<bool> present(65536);
  for (uint16_t cid : made.cids) present[cid] = true;
  for (const auto& entry : glyphs) {
    const uint32_t cid = widths.cidOf(entry.first);
    if (cid >= present.size() || !present[cid]) return false;
  }
  return true;
}

// The face cut down to the glyphs: a TrueType font file, or the bare
// program of CFF outlines. Glyph ids are kept, but for a CID-keyed program,
// where readers look glyphs up by CID, whose CIDs are kept instead.
PPStatus subsetFontFile(const PPFace& face, const PPPdfFaceWidths& widths,
                        const std::map<uint32_t, std::string>& glyphs, std::string& bytes) {
  const PPStatus failed =
      PPStatus::failure("cannot make a subset of the face " + face.where().file);
  const bool cff = widths.outlines == PPPdfOutlines::Cff;
  const SubsetInput input(hb_subset_input_create_or_fail());
  if (!input) return failed;
  hb_set_t* keep = hb_subset_input_glyph_set(input.get());
  // Glyph 0 is .notdef, which a font program has to hold even when no text uses it.
  hb_set_add(keep, 0);
  for (const auto& entry : glyphs) hb_set_add(keep, entry.first);
  unsigned flags = HB_SUBSET_FLAGS_NO_HINTING;
  // Without this flag the subset would be renumbered, glyphs 0, 36 and 70 becoming 0, 1 and 2, and
  // the ids already used as codes would pick wrong glyphs. A CID-keyed program may be renumbered,
  // since its charset still names each glyph's CID.
  if (!(cff && widths.charset.cidKeyed)) flags |= HB_SUBSET_FLAGS_RETAIN_GIDS;
  hb_subset_input_set_flags(input.get(), flags);
  // Glyphs are placed already: the layout tables serve no reader.
  hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "morx",
                          "kerx", "feat", "DSIG", "vhea", "vmtx", "VORG"}) {
    hb_set_add(drop, hb_tag_from_string(tag, 4));
  }
  const PPHbFace subset(hb_subset_or_fail(face.hbFace(), input.get()));
  if (!subset) return failed;
  const PPHbBlob blob(cff ? hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' '))
                          : hb_face_reference_blob(subset.get()));
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  bytes.assign(data != nullptr ? data : "", size);
  if (bytes.empty()) return failed;
  // The subset's charset is read back, so a program that lost a glyph's id or CID fails here
  // rather than showing wrong glyphs in a reader.
  if (cff && !keepsGlyphs(bytes, widths, glyphs)) return failed;
  return {};
}

// Each glyph's CID and the glyph, in the order of the CIDs.
std::vector<std::pair<uint32_t, uint32_t>> byCid(const PPPdfFaceWidths& widths,
                                                 const std::map<uint32_t, std::string>& glyphs) {
  std::vector<std::pair<uint32_t, uint32_t>> cids;
  cids.reserve(glyphs.size());
  for (const auto& entry : glyphs) cids.emplace_back(widths.cidOf(entry.first), entry.first);
  // With no CID table each CID is the glyph id, and the map already yields those in ascending
  // order. Otherwise sorting is needed, because appendWidths finds runs and duplicates by
  // comparing neighbours.
  if (!widths.charset.cids.empty()) std::sort(cids.begin(), cids.end());
  return cids;
}

constexpr std::string_view kIdentitySystem =
    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

// The name of the encoding CMap from glyph ids to CIDs of a subset.
std::string cidCMapName(const PPFace& face, const std::map<uint32_t, std::string>& glyphs) {
  return PPSubsetTag(face, glyphs) + "-GlyphIds-H";
}

// Writes consecutive CIDs as one run under its first CID. CIDs 3, 4 and 9 with widths 500, 250 and
// 600 give "/W[3[500 250]9[600]]"; no glyphs give "/W[]". The pairs must come sorted by CID.
void appendWidths(std::string& out, const PPPdfFaceWidths& widths,
                  const std::vector<std::pair<uint32_t, uint32_t>>& cids) {
  out += "/W[";
  bool open = false;
  uint32_t next = 0;
  for (const auto& [cid, glyph] : cids) {
    // `next` is one past the last CID written, so equality here means a repeat. The first glyph's
    // width stands, which after sorting is the one with the lowest id.
    if (open && cid + 1 == next) continue;  // a CID of two glyphs
    if (!open || cid != next) {
      if (open) out += "]";
      PPAppendInteger(out, cid);
      out += '[';
      open = true;
    } else {
      out += ' ';
    }
    PPAppendNumber(out, widths.of(glyph));
    next = cid + 1;
  }
  if (open) out += ']';
  out += ']';
}

std::string descriptor(const PPFace& face, const std::string& fontName, bool cff,
                       uint32_t fontFile) {
  hb_face_t* hb = face.hbFace();
  const double upem = face.unitsPerEm() > 0 ? face.unitsPerEm() : 1000;
  // Font units to 1000ths of the em: 1434 units at 2048 per em come to about 700.
  auto em = [upem](double units) { return 1000.0 * units / upem; };
  const PPHbFont owned(hb_font_create(hb));
  hb_font_t* font = owned.get();
  // At this scale HarfBuzz reports metrics in font units, which em() then converts like the values
  // read from the tables.
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  hb_position_t ascent = 0, descent = 0, capHeight = 0;
  hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
  hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
  if (!hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)) {
    // A face that gives no cap height uses its ascent instead.
    capHeight = ascent;
  }
  const double italicAngle = hb_style_get_value(font, HB_STYLE_TAG_SLANT_ANGLE);
  const double weight = hb_style_get_value(font, HB_STYLE_TAG_WEIGHT);

  const Table head(hb, HB_TAG('h', 'e', 'a', 'd'));
  const Table post(hb, HB_TAG('p', 'o', 's', 't'));
  const bool fixedPitch = post.u32(12) != 0;
  // Symbolic: the glyphs are addressed by id, not by a standard encoding.
  int flags = 4;
  // The bits add up: a fixed-pitch, slanted face gets 4 + 1 + 64 = 69.
  if (fixedPitch) flags |= 1;
  if (italicAngle != 0) flags |= 64;

  std::string out = "<</Type/FontDescriptor/FontName";
  PPAppendName(out, fontName);
  out += "/Flags ";
  PPAppendInteger(out, flags);
  out += "/FontBBox[";
  // The four values at 36 to 42 are the head table's xMin, yMin, xMax and yMax, the order the box
  // is written in.
  PPAppendNumber(out, em(head.s16(36)), 0);
  out += ' ';
  PPAppendNumber(out, em(head.s16(38)), 0);
  out += ' ';
  PPAppendNumber(out, em(head.s16(40)), 0);
  out += ' ';
  PPAppendNumber(out, em(head.s16(42)), 0);
  out += "]/ItalicAngle ";
  PPAppendNumber(out, italicAngle, 2);
  out += "/Ascent ";
  PPAppendNumber(out, em(ascent), 0);
  out += "/Descent ";
  PPAppendNumber(out, em(descent), 0);
  out += "/CapHeight ";
  PPAppendNumber(out, em(capHeight), 0);
  // No table holds the stem width; estimated from the weight class.
  out += "/StemV ";
  // Weight 400 gives about 96 and weight 700 about 169.
  PPAppendNumber(out, 10 + 220 * (weight - 50) / 900, 0);
  out += cff ? "/FontFile3 " : "/FontFile2 ";
  PPAppendReference(out, fontFile);
  out += ">>";
  return out;
}

}  // namespace

// Hashes the file, the face index and the glyph ids into six capital letters. The map's order
// makes the tag depend on the set of glyphs, not on the order they were added, and their texts do
// not count. Equal input gives an equal tag, which the separate calls for the font's name and its
// CMap's name rely on.
std::string PPSubsetTag(const PPFace& face, const std::map<uint32_t, std::string>& glyphs) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (char c : face.where().file) mix(static_cast<uint8_t>(c));
  for (int shift = 0; shift < 32; shift += 8)
    mix(static_cast<uint8_t>(face.where().index >> shift));
  for (const auto& entry : glyphs) {
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<uint8_t>(entry.first >> shift));
  }
  std::string tag;
  // Takes base-26 digits, lowest first: a hash of 27 would give "BBAAAA".
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

PPEmbeddedFontParts PPMakeEmbeddedFont(const PPFace& face,
                                       const std::map<uint32_t, std::string>& glyphs) {
  PPEmbeddedFontParts parts;
  const PPPdfFaceWidths& widths = PPPdfWidthsOf(face);
  std::string file;
  parts.status = subsetFontFile(face, widths, glyphs, file);
  if (!parts.status.ok()) return parts;
  // Kept from before compression, because a TrueType stream states its uncompressed length.
  parts.fileSize = file.size();
  parts.file = PPDeflate(file);
  parts.toUnicode = PPDeflate(PPToUnicodeCMap(glyphs, widths.shortCodes));
  std::map<uint32_t, uint32_t> cids;
  // Short codes are not 2-byte glyph ids, so they need a CMap even when each CID equals its glyph.
  bool identity = !widths.shortCodes;
  for (const auto& entry : glyphs) {
    const uint32_t cid = widths.cidOf(entry.first);
    cids.emplace(entry.first, cid);
    identity = identity && cid == entry.first;
  }
  // Otherwise `encoding` stays empty, which PPWriteEmbeddedFont takes as the sign to use
  // Identity-H.
  if (!identity)
    parts.encoding = PPDeflate(PPCidCMap(cidCMapName(face, glyphs), cids, widths.shortCodes));
  return parts;
}

PPStatus PPWriteEmbeddedFont(PPObjectWriter& writer, uint32_t type0, const PPFace& face,
                             const std::map<uint32_t, std::string>& glyphs,
                             const PPEmbeddedFontParts& parts) {
  // Checked before anything is reserved, so a failed font leaves no reserved number without an
  // object.
  if (!parts.status.ok()) return parts.status;
  const PPPdfFaceWidths& widths = PPPdfWidthsOf(face);
  const bool cff = widths.outlines == PPPdfOutlines::Cff;
  const std::string name = PPSubsetTag(face, glyphs) + "+" + postScriptName(face);
  // The dictionaries refer to objects written after them, so their numbers are reserved first.
  const uint32_t cidFont = writer.reserve();
  const uint32_t descriptorObject = writer.reserve();
  const uint32_t fontFile = writer.reserve();
  const uint32_t toUnicode = writer.reserve();
  // 0 stands for no CMap of its own and steers the choices below.
  const uint32_t encoding = parts.encoding.empty() ? 0 : writer.reserve();
  const std::string cmapName = encoding != 0 ? cidCMapName(face, glyphs) : "Identity-H";

  // The name of a Type 0 font over CFF outlines tells its encoding too.
  std::string out = "<</Type/Font/Subtype/Type0/BaseFont";
  PPAppendName(out, cff ? name + "-" + cmapName : name);
  out += "/Encoding";
  if (encoding != 0) {
    out += ' ';
    PPAppendReference(out, encoding);
  } else {
    out += "/Identity-H";
  }
  out += "/DescendantFonts[";
  PPAppendReference(out, cidFont);
  out += "]/ToUnicode ";
  PPAppendReference(out, toUnicode);
  out += ">>";
  writer.object(type0, out);

  out = cff ? "<</Type/Font/Subtype/CIDFontType0/BaseFont"
            : "<</Type/Font/Subtype/CIDFontType2/BaseFont";
  PPAppendName(out, name);
  out += kIdentitySystem;
  out += "/FontDescriptor ";
  PPAppendReference(out, descriptorObject);
  // TrueType subsets keep their glyph ids, so a CID serves directly as the glyph id.
  if (!cff) out += "/CIDToGIDMap/Identity";
  appendWidths(out, widths, byCid(widths, glyphs));
  out += ">>";
  writer.object(cidFont, out);

  writer.object(descriptorObject, descriptor(face, name, cff, fontFile));

  if (cff) {
    writer.stream(fontFile, "/Subtype/CIDFontType0C/Filter/FlateDecode", parts.file);
  } else {
    out = "/Filter/FlateDecode/Length1 ";
    PPAppendInteger(out, static_cast<int64_t>(parts.fileSize));
    writer.stream(fontFile, out, parts.file);
  }
  writer.stream(toUnicode, "/Filter/FlateDecode", parts.toUnicode);
  if (encoding != 0) {
    out = "/Type/CMap/CMapName";
    // The same name that the CMap's own text defines, since both come from cidCMapName with the
    // same face and glyphs.
    PPAppendName(out, cmapName);
    out += kIdentitySystem;
    out += "/Filter/FlateDecode";
    writer.stream(encoding, out, parts.encoding);
  }
  return {};
}
