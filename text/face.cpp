/*
 * Loads font files as HarfBuzz faces and answers which characters they map. The constructor
 * prepares everything the look-ups read, and PPFaceOf keeps one face for each file and index under
 * a lock.
 */
#include "text/face.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

PPFace::PPFace(const PPFaceFile& where) : where_(where) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(where.file.c_str());
  // An unreadable file gives HarfBuzz's empty face, which has no glyphs, so loaded() is false and
  // no later call needs a null check.
  face_ = blob ? hb_face_create(blob, where.index) : hb_face_get_empty();
  hb_blob_destroy(blob);
  upem_ = hb_face_get_upem(face_);
  glyphCount_ = hb_face_get_glyph_count(face_);
  hb_face_make_immutable(face_);
  font_ = hb_font_create(face_);
  hb_font_make_immutable(font_);
  for (char32_t c = 0; c < 128; ++c) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(font_, c, &glyph) && glyph != 0)
      ascii_[c >> 6] |= uint64_t{1} << (c & 63);
  }
}

PPFace::~PPFace() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

bool PPFace::hasChar(char32_t code) const {
  if (code < 128) return (ascii_[code >> 6] >> (code & 63)) & 1;
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, code, &glyph) && glyph != 0;
}

const PPFace& PPFaceOf(const PPFaceFile& where) {
  static std::mutex lock;
  static std::map<std::pair<std::string, unsigned>, std::unique_ptr<PPFace>> faces;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = faces[{where.file, where.index}];
  // The lock is still held while a face loads, so two threads asking for the same file cannot both
  // create it.
  if (!slot) slot = std::make_unique<PPFace>(where);
  return *slot;
}
