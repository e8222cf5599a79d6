// Font faces loaded from their files, one object per file and index.
#pragma once

#include <hb.h>

#include <cstdint>
#include <string>

struct PPFaceFile {
  std::string file;
  unsigned index = 0;
  bool operator==(const PPFaceFile& o) const { return index == o.index && file == o.file; }
};

class PPFace {
 public:
  explicit PPFace(const PPFaceFile& where);
  ~PPFace();
  PPFace(const PPFace&) = delete;
  PPFace& operator=(const PPFace&) = delete;

  const PPFaceFile& where() const { return where_; }
  hb_face_t* hbFace() const { return face_; }
  unsigned unitsPerEm() const { return upem_; }
  // False when the file could not be read as a font: such a face has no
  // glyphs, every character shows as the missing-glyph box.
  bool loaded() const { return glyphCount_ > 0; }
  // Whether the face maps the character to a glyph of its own.
  bool hasChar(char32_t code) const;

 private:
  PPFaceFile where_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;  // at units-per-em scale, for character look-ups
  uint64_t ascii_[2] = {};     // hasChar of the first 128 characters, a bit each
  unsigned upem_ = 1000;
  unsigned glyphCount_ = 0;
};

// The process-wide face of a file; faces live as long as the process.
// Thread-safe.
const PPFace& PPFaceOf(const PPFaceFile& where);
