// Writing an image file: encoded in memory, then put in place atomically, so
// a write that fails leaves the previous file whole.
#pragma once

#include <QImage>
#include <string>

// False when the image could not be encoded in `format` or written.
bool PPWriteImageFile(const QImage& image, const char* format, const std::string& path,
                      std::string* why = nullptr);
// A BMP file of 24 bits a pixel.
bool PPWriteBmpFile(const QImage& image, const std::string& path, std::string* why = nullptr);
