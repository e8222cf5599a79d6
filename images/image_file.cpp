/*
 * Encodes into a memory buffer and passes the finished bytes to the atomic writer, so a failed
 * encoding returns before the path is touched.
 */
#include "images/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <string_view>

#include "engine/atomic_file.h"

PPStatus PPWriteImageFile(const QImage& image, const char* format, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return PPStatus::failure(writer.errorString().toStdString());
  return PPWriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

PPStatus PPWriteBmpFile(const QImage& image, const std::string& path) {
  // RGB888 has no alpha channel and gives the writer 24-bit pixels.
  return PPWriteImageFile(image.convertToFormat(QImage::Format_RGB888), "bmp", path);
}
