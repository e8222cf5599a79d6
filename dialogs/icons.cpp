/*
 * Turns resource names into icons whose file is read when something first draws or measures them,
 * and gathers such icons in shared lists. PPIcon checks that the resource exists and hands its
 * path to an engine, whose drawing and size queries go through icon(), which loads on the first
 * call. PPImageList stores whatever PPIcon gives, null icons included, so indexes follow the order
 * of add.
 */
#include "dialogs/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <utility>

namespace {

// An icon resource decoded when it is first drawn, so that a dialog that
// never shows decodes none.
class ResourceIconEngine : public QIconEngine {
 public:
  explicit ResourceIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Answers without icon(), so a null check does not load the file.
  bool isNull() override { return false; }  // the resource exists
  QString key() const override { return QStringLiteral("folioscope.resource"); }
  QIconEngine* clone() const override { return new ResourceIconEngine(path_); }

 private:
  // The flag records the attempt itself, so a file that yields a null icon is not tried again at
  // the next paint.
  const QIcon& icon() {
    if (!decoded_) {
      icon_ = QIcon(path_);
      decoded_ = true;
    }
    return icon_;
  }

  QString path_;
  QIcon icon_;
  bool decoded_ = false;
};

}  // namespace

QIcon PPIcon(std::string_view resourceName) {
  const QString path = QStringLiteral(":/icons/") +
                       QString::fromUtf8(resourceName.data(),
                                         static_cast<qsizetype>(resourceName.size())) +
                       QStringLiteral(".png");
  // The test belongs here because the engine reports itself as not null: a missing name has to
  // give a plain null QIcon.
  if (resourceName.empty() || !QFile::exists(path)) return QIcon();
  return QIcon(new ResourceIconEngine(path));
}

PPImageList::PPImageList(int capacity) : images_(std::make_shared<std::vector<QIcon>>()) {
  // The clamp keeps a negative capacity from becoming a huge size_t: -1 reserves 0, 5000 reserves
  // 1024, and the list may still grow past that.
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
