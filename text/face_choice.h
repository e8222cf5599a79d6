// The face and fallbacks fontconfig gives for a face name and style, chosen
// once and shared by the fonts of every size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/face.h"
#include "text/face_match.h"

struct PPFaceChoice {
  PPFaceChoice(std::string_view name, int32_t style);
  const PPFace* face;
  PPFallbackFaces fallbacks;
};

// Made on first use and kept while recently used. Thread-safe.
std::shared_ptr<const PPFaceChoice> PPSharedFaceChoice(std::string_view name, int32_t style);
