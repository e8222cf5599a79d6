#include "dialogs/icons.h"

#include <QFile>
#include <QString>
#include <algorithm>

QIcon PPIcon(std::string_view resourceName) {
  const QString path = QStringLiteral(":/icons/") +
                       QString::fromUtf8(resourceName.data(),
                                         static_cast<qsizetype>(resourceName.size())) +
                       QStringLiteral(".png");
  if (resourceName.empty() || !QFile::exists(path)) return QIcon();
  return QIcon(path);
}

PPImageList::PPImageList(int capacity) : images_(std::make_shared<std::vector<QIcon>>()) {
  images_->reserve(static_cast<std::size_t>(std::clamp(capacity, 0, 1024)));
}

int PPImageList::add(std::string_view resourceName) {
  images_->push_back(PPIcon(resourceName));
  return count() - 1;
}

QIcon PPImageList::image(int index) const {
  if (index < 0 || index >= count()) return QIcon();
  return (*images_)[static_cast<std::size_t>(index)];
}
