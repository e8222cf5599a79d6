// Faces chosen through fontconfig, as the toolkit chooses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/face.h"

// Style bits as the record's font style fields hold them.
enum PPTextStyle : int32_t {
  kPPTextBold = 1,
  kPPTextItalic = 2,
};

// Fontconfig's best match for the face name and the style's weight and
// slant; an empty file when fontconfig knows no face at all.
PPFaceFile PPMatchFace(std::string_view name, int32_t style);

// The family of that match, the name the face is drawn under ("Liberation
// Serif" for "Times New Roman" where only the former is installed); empty
// when fontconfig knows no face at all.
std::string PPMatchFamily(std::string_view name, int32_t style);

// Whether the character shows as an emoji by default (not as text).
bool PPShowsAsEmoji(char32_t code);

// Whether a cluster shows without the character where a face lacks it:
// joiners and variation selectors.
bool PPIgnorableInCluster(char32_t code);

// Which faces a cluster may be shown in.
enum class PPFaceKind { Any, Colour, Outline };

// The faces fontconfig lists for a face name and style, best first, for the
// characters the chosen face lacks.
class PPFallbackFaces {
 public:
  PPFallbackFaces(std::string_view name, int32_t style);
  ~PPFallbackFaces();
  PPFallbackFaces(const PPFallbackFaces&) = delete;
  PPFallbackFaces& operator=(const PPFallbackFaces&) = delete;

  // The first listed face that covers the character, if any; for an emoji
  // the first colour face that covers it, where one does.
  std::optional<PPFaceFile> faceFor(char32_t code) const;
  // The first listed face of the kind that covers every character of the
  // cluster but those it may lack (PPIgnorableInCluster), if any.
  std::optional<PPFaceFile> faceFor(const char32_t* codes, std::size_t count,
                                    PPFaceKind kind) const;

 private:
  struct Sorted;
  std::unique_ptr<Sorted> sorted_;
};
