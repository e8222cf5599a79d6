// The face and fallbacks fontconfig gives for a face name and style, chosen
// once and shared by the fonts of every size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/status.h"
#include "text/face.h"
#include "text/face_match.h"

struct PPFaceChoice {
  PPFaceChoice(std::string_view name, int32_t style);
  const PPFace* face;
  PPFallbackFaces fallbacks;
};

// Made on first use and kept while recently used. Thread-safe.
std::shared_ptr<const PPFaceChoice> PPSharedFaceChoice(std::string_view name, int32_t style);

// Whether fontconfig gives a face that can be read for the face name and
// style (bits as the record's font style fields hold them; only bold and
// italic choose the face): success, else "no font found for NAME: CAUSE",
// CAUSE as PPFontConfigurationTrouble() gives it, or the face's file that
// cannot be read.
PPStatus PPFindFace(std::string_view name, int32_t style);
