// Reading a picture file into an image, within a bound on its pixels and
// shrunk to a fit while it is decoded where its decoder allows.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>

// Largest picture kept: 100 million pixels and 30000 pixels a side. A larger
// one is read scaled down to the largest eighth of its size (7/8 to 1/8)
// that fits, where its decoder can scale while decoding (JPEG); otherwise
// only when decoding it whole stays within the bound's pixels, else it gives
// no picture. No decoder allocates beyond the bound.
constexpr int64_t kPPMaxImagePixels = 100'000'000;
constexpr int kPPMaxImageSide = 30000;

// One picture file at its natural size as a 32-bit opaque image of these
// pixels per inch, transparent areas white, or a null image when the name
// gives no picture (empty, wildcard, not a plain file, not decodable, too
// large to decode within the bound). A picture larger than `fit` on either
// side is read shrunk to fit within it, proportions kept: JPEG scaled while
// decoded, non-interlaced PNG averaged row by row as it is decoded, others
// decoded within the bound and then scaled. `natural`, when given, gets the
// size the file's header tells (empty when none).
QImage PPReadImageFile(const std::string& fileName, int dpiX, int dpiY, QSize fit,
                       QSize* natural = nullptr);
