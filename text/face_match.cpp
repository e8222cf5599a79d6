#include "text/face_match.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

namespace {

// Fontconfig's configuration is shared by the process.
std::mutex& fontconfigLock() {
  static std::mutex lock;
  return lock;
}

// The pattern the toolkit builds for a family and style, with the
// configuration's substitutions and defaults applied.
FcPattern* stylePattern(std::string_view name, int32_t style) {
  FcPattern* p = FcPatternCreate();
  const std::string family(name);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, (style & kPPTextBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, (style & kPPTextItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  return p;
}

std::optional<PPFaceFile> fileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch || index < 0) index = 0;
  return PPFaceFile{reinterpret_cast<const char*>(file), static_cast<unsigned>(index)};
}

}  // namespace

PPFaceFile PPMatchFace(std::string_view name, int32_t style) {
  std::lock_guard<std::mutex> hold(fontconfigLock());
  FcPattern* p = stylePattern(name, style);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  PPFaceFile found;
  if (match) {
    if (auto where = fileOf(match)) found = *where;
    FcPatternDestroy(match);
  }
  return found;
}

struct PPFallbackFaces::Sorted {
  FcFontSet* fonts = nullptr;
};

PPFallbackFaces::PPFallbackFaces(std::string_view name, int32_t style)
    : sorted_(std::make_unique<Sorted>()) {
  std::lock_guard<std::mutex> hold(fontconfigLock());
  FcPattern* p = stylePattern(name, style);
  FcResult result = FcResultNoMatch;
  sorted_->fonts = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
  FcPatternDestroy(p);
}

PPFallbackFaces::~PPFallbackFaces() {
  if (sorted_->fonts) FcFontSetDestroy(sorted_->fonts);
}

std::optional<PPFaceFile> PPFallbackFaces::faceFor(char32_t code) const {
  if (!sorted_->fonts) return std::nullopt;
  std::lock_guard<std::mutex> hold(fontconfigLock());
  for (int i = 0; i < sorted_->fonts->nfont; ++i) {
    const FcPattern* font = sorted_->fonts->fonts[i];
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
    if (FcCharSetHasChar(chars, code)) return fileOf(font);
  }
  return std::nullopt;
}
