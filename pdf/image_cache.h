// Compressed images kept on disk between runs (see engine/disk_cache.h),
// found by their pixels: a page picture printed again is not compressed
// again.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/status.h"
#include "pdf/image_objects.h"

// PPPrepareRgbImage, its compressed bytes taken from the cache where the
// same pixels were compressed before, and kept there when they were not.
PPStatus PPPrepareRgbImageCached(uint32_t width, uint32_t height, std::string_view rgb,
                                 std::string_view alpha, PPPdfImageData& image);
