// Text crosses into the toolkit here: the system's UTF-8 bytes as a QString.
#pragma once

#include <QString>
#include <string_view>

inline QString PPToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
