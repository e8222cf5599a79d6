#include "images/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <string_view>

#include "engine/atomic_file.h"

bool PPWriteImageFile(const QImage& image, const char* format, const std::string& path,
                      std::string* why) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) {
    if (why) *why = writer.errorString().toStdString();
    return false;
  }
  return PPWriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why);
}

bool PPWriteBmpFile(const QImage& image, const std::string& path, std::string* why) {
  return PPWriteImageFile(image.convertToFormat(QImage::Format_RGB888), "bmp", path, why);
}
