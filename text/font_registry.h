// Text fonts shared by face name, style and size, so that the words shaped
// for one page or zoom are there for the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/text_font.h"

// The font for the face name, style and size; made on first use and kept
// while recently used. Thread-safe.
std::shared_ptr<const PPTextFont> PPSharedTextFont(std::string_view faceName, int32_t style,
                                                   double points);
