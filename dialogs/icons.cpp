#include "dialogs/icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The files of an icon resource for screens of 1, 1.5 and 2 device pixels
// a pixel, smallest first.
const char* const kScaleSuffixes[] = {"", "@1.5x", "@2x"};

// Relative luminance, 0 for black to 1 for white.
double luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

// One drawing of the icon: its pixels (premultiplied), how much of each is
// ink (null for a drawing without ink) and the ink it was drawn in.
struct Drawing {
  Drawing(const QString& file, const QString& inkFile)
      : image(QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied)) {
    image.setDevicePixelRatio(1.0);
    if (!QFile::exists(inkFile)) return;
    const QImage mask(inkFile);
    drawnInk = QColor(mask.text(QStringLiteral("Ink")));
    if (mask.size() == image.size() && drawnInk.isValid())
      ink = mask.convertToFormat(QImage::Format_Grayscale8);
  }

  // The drawing as it shows under `palette`: inked anew where its ink
  // would not stand out from the window.
  const QImage& shown(const QPalette& palette) {
    if (ink.isNull()) return image;
    const QColor wanted = PPIconInk(drawnInk, palette);
    if (wanted == drawnInk) return image;
    if (inkedWith != wanted || inkedImage.isNull()) {
      inkedImage = inked(wanted);
      inkedWith = wanted;
    }
    return inkedImage;
  }

  // The drawing with its ink moved to `to`, each pixel by its share of ink.
  QImage inked(const QColor& to) const {
    QImage out = image;
    const int dr = to.red() - drawnInk.red(), dg = to.green() - drawnInk.green(),
              db = to.blue() - drawnInk.blue();
    for (int y = 0; y < out.height(); ++y) {
      auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
      const uchar* share = ink.constScanLine(y);
      for (int x = 0; x < out.width(); ++x) {
        const int a = qAlpha(px[x]);
        const auto moved = [&](int channel, int delta) {
          return std::clamp(channel + (share[x] * delta + 127) / 255, 0, a);
        };
        px[x] = qRgba(moved(qRed(px[x]), dr), moved(qGreen(px[x]), dg), moved(qBlue(px[x]), db),
                      a);
      }
    }
    return out;
  }

  QImage image, ink;
  QColor drawnInk;
  QImage inkedImage;  // the last drawing inked anew, and its ink
  QColor inkedWith;
};

// An icon resource decoded when it is first drawn, so that a dialog that
// never shows decodes none. It gives the drawing of the pixel size asked
// for (or the next larger one, reduced), and inks it anew in the colour
// PPIconInk gives for the application's palette.
class ResourceIconEngine : public QIconEngine {
 public:
  explicit ResourceIconEngine(QString base) : base_(std::move(base)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // `size` in device pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    Drawing* d = drawingFor(size);
    if (!d) return {};
    QImage image = d->shown(QApplication::palette());
    if (image.width() > size.width() || image.height() > size.height())
      image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
      QStyleOption option;
      option.palette = QApplication::palette();
      if (QStyle* style = QApplication::style())
        pixmap = style->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
  }
  // Never larger than `size`, nor than the largest drawing.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const std::vector<Drawing>& all = drawings();
    if (all.empty()) return {};
    QSize largest = all.back().image.size();
    if (largest.width() > size.width() || largest.height() > size.height())
      largest.scale(size, Qt::KeepAspectRatio);
    return largest;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const Drawing& d : drawings()) sizes.push_back(d.image.size());
    return sizes;
  }
  bool isNull() override { return false; }  // the resource exists
  QString key() const override { return QStringLiteral("folioscope.resource"); }
  QIconEngine* clone() const override { return new ResourceIconEngine(base_); }

 private:
  std::vector<Drawing>& drawings() {
    if (!decoded_) {
      decoded_ = true;
      for (const char* suffix : kScaleSuffixes) {
        const QString name = base_ + QLatin1String(suffix) + QStringLiteral(".png");
        if (!QFile::exists(name)) continue;
        Drawing d(name, base_ + "-ink" + suffix + ".png");
        if (!d.image.isNull()) drawings_.push_back(std::move(d));
      }
      std::sort(drawings_.begin(), drawings_.end(), [](const Drawing& a, const Drawing& b) {
        return a.image.width() < b.image.width();
      });
    }
    return drawings_;
  }
  // The smallest drawing that covers `size`, else the largest.
  Drawing* drawingFor(QSize size) {
    std::vector<Drawing>& all = drawings();
    if (all.empty()) return nullptr;
    for (Drawing& d : all)
      if (d.image.width() >= size.width() && d.image.height() >= size.height()) return &d;
    return &all.back();
  }

  QString base_;
  std::vector<Drawing> drawings_;
  bool decoded_ = false;
};

}  // namespace

QColor PPIconInk(const QColor& drawn, const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  const QColor text = palette.color(QPalette::WindowText);
  if (PPContrast(drawn, window) >= kPPIconContrast) return drawn;
  // Three quarters of the way from the window's colour to its text's, a
  // little softer than the text, as the design's slate is beside black.
  const auto toward = [](int w, int t) { return (w + 3 * t + 2) / 4; };
  const QColor softer(toward(window.red(), text.red()), toward(window.green(), text.green()),
                      toward(window.blue(), text.blue()));
  if (PPContrast(softer, window) >= kPPIconContrast) return softer;
  return PPContrast(text, window) > PPContrast(drawn, window) ? text : drawn;
}

double PPContrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QIcon PPIcon(std::string_view resourceName) {
  const QString base = QStringLiteral(":/icons/") +
                       QString::fromUtf8(resourceName.data(),
                                         static_cast<qsizetype>(resourceName.size()));
  if (resourceName.empty() || !QFile::exists(base + QStringLiteral(".png"))) return QIcon();
  return QIcon(new ResourceIconEngine(base));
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
