// Writing an image file: encoded in memory, then put in place atomically, so
// a write that fails leaves the previous file whole.
#pragma once

#include <QImage>
#include <string>

#include "engine/status.h"

// Fails when the image could not be encoded in `format` or written.
PPStatus PPWriteImageFile(const QImage& image, const char* format, const std::string& path);
// A BMP file of 24 bits a pixel.
PPStatus PPWriteBmpFile(const QImage& image, const std::string& path);
