#include "text/face_match.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>
#include <utility>

#include "engine/standard_error_hold.h"
#include "text/face_warmup.h"

namespace {

// Fontconfig's configuration is shared by the process; one being loaded
// is waited for.
std::mutex& fontconfigLock() {
  // The wait comes before the caller takes the lock, so no one holds it while the configuration
  // loads.
  PPAwaitFontConfiguration();
  static std::mutex lock;
  return lock;
}

// The pattern the toolkit builds for a family and style, with the
// configuration's substitutions and defaults applied.
FcPattern* stylePattern(std::string_view name, int32_t style) {
  // The caller owns the returned pattern and must destroy it.
  FcPattern* p = FcPatternCreate();
  const std::string family(name);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, (style & kPPTextBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, (style & kPPTextItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  // The configuration's rules go first, because the defaults fill in only what is still unset.
  // FcFontMatch and FcFontSort expect both steps to be done.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  return p;
}

// A pattern without a file gives nothing, but a missing or negative index falls back to 0, the
// first face in the file.
std::optional<PPFaceFile> fileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch || index < 0) index = 0;
  return PPFaceFile{reinterpret_cast<const char*>(file), static_cast<unsigned>(index)};
}

// Fontconfig's best font for the family and style, given to `read` while
// the configuration is held; null when it has none.
template <class Read>
auto withBestMatch(std::string_view name, int32_t style, Read read) {
  std::lock_guard<std::mutex> hold(fontconfigLock());
  const PPStandardErrorHold chatter(&PPIsFontconfigChatter);
  FcPattern* p = stylePattern(name, style);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  auto value = read(static_cast<const FcPattern*>(match));
  if (match) FcPatternDestroy(match);
  return value;
}

}  // namespace

PPFaceFile PPMatchFace(std::string_view name, int32_t style) {
  return withBestMatch(name, style, [](const FcPattern* match) {
    std::optional<PPFaceFile> where = match ? fileOf(match) : std::nullopt;
    return where ? *where : PPFaceFile{};
  });
}

std::string PPMatchFamily(std::string_view name, int32_t style) {
  return withBestMatch(name, style, [](const FcPattern* match) {
    FcChar8* found = nullptr;
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch || !found)
      return std::string();
    return std::string(reinterpret_cast<const char*>(found));
  });
}

// The faces in fontconfig's order for the name and style, sorted when a
// character first needs a fallback: text its face shows needs none.
struct PPFallbackFaces::Sorted {
  std::string name;
  int32_t style = 0;
  bool sorted = false;
  FcFontSet* fonts = nullptr;

  // The sorted faces; called with the fontconfig lock held.
  FcFontSet* get() {
    if (sorted) return fonts;
    sorted = true;
    const PPStandardErrorHold chatter(&PPIsFontconfigChatter);
    FcPattern* p = stylePattern(name, style);
    FcResult result = FcResultNoMatch;
    fonts = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
    FcPatternDestroy(p);
    return fonts;
  }
};

PPFallbackFaces::PPFallbackFaces(std::string_view name, int32_t style)
    : sorted_(std::make_unique<Sorted>()) {
  sorted_->name = std::string(name);
  sorted_->style = style;
}

PPFallbackFaces::~PPFallbackFaces() {
  if (sorted_->fonts) FcFontSetDestroy(sorted_->fonts);
}

bool PPShowsAsEmoji(char32_t c) {
  // Characters whose default presentation is an emoji: the pictograph blocks
  // and flags, and the symbols of the older blocks that show as one.
  static const std::pair<char32_t, char32_t> kRanges[] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3},
      {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F},
      {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
      {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA},
      {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
      {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797},
      {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},
      {0x2B55, 0x2B55}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
      {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
      {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
      {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
  };
  // Both ends of a range count, so a single character is written as a pair of equal values, such
  // as 0x2728 to 0x2728.
  for (const auto& [first, last] : kRanges)
    if (c >= first && c <= last) return true;
  return false;
}

std::optional<PPFaceFile> PPFallbackFaces::faceFor(char32_t code) const {
  std::lock_guard<std::mutex> hold(fontconfigLock());
  const FcFontSet* fonts = sorted_->get();
  if (!fonts) return std::nullopt;
  // An emoji is shown in colour where a colour face has it, as people expect
  // of one, whatever outline faces rank above it.
  for (int pass = PPShowsAsEmoji(code) ? 0 : 1; pass < 2; ++pass) {
    for (int i = 0; i < fonts->nfont; ++i) {
      const FcPattern* font = fonts->fonts[i];
      FcBool colour = FcFalse;
      if (pass == 0 && (FcPatternGetBool(font, FC_COLOR, 0, &colour) != FcResultMatch || !colour))
        continue;
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
      if (FcCharSetHasChar(chars, code)) return fileOf(font);
    }
  }
  return std::nullopt;
}

bool PPIgnorableInCluster(char32_t c) {
  return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

std::optional<PPFaceFile> PPFallbackFaces::faceFor(const char32_t* codes, std::size_t count,
                                                   PPFaceKind kind) const {
  std::lock_guard<std::mutex> hold(fontconfigLock());
  const FcFontSet* fonts = sorted_->get();
  if (!fonts) return std::nullopt;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    if (kind != PPFaceKind::Any) {
      FcBool colour = FcFalse;
      const bool isColour =
          FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour;
      if (isColour != (kind == PPFaceKind::Colour)) continue;
    }
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
    bool covers = true;
    for (std::size_t k = 0; k < count && covers; ++k)
      covers = PPIgnorableInCluster(codes[k]) || FcCharSetHasChar(chars, codes[k]);
    if (covers) return fileOf(font);
  }
  return std::nullopt;
}
