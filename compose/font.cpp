#include "compose/font.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "text/font_registry.h"

namespace {

// Faces the records and dialogs name that this platform does not carry: the
// metric-compatible faces first, and for the dialogs' narrow face, whose
// fixed layouts expect its widths, a narrow one.
void addSubstitutes() {
  static const bool added = [] {
    QFont::insertSubstitutions("Tahoma", QStringList{"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", QStringList{"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", QStringList{"Liberation Serif", "DejaVu Serif"});
    return true;
  }();
  (void)added;
}

}  // namespace

double PPFontPoints(double points) {
  if (!std::isfinite(points)) return 10.0;
  return std::clamp(points, kPPMinFontPoints, kPPMaxFontPoints);
}

std::shared_ptr<const PPTextFont> PPTextFontOf(std::string_view face, double points,
                                               int32_t style) {
  return PPSharedTextFont(face, style & (PPFontBold | PPFontItalic), PPFontPoints(points));
}

PPFont::PPFont(std::string_view face, double points, int32_t style)
    : face_(face), style_(style) {
  static uint64_t fontsMade = 0;
  serial_ = ++fontsMade;
  addSubstitutes();
  points = PPFontPoints(points);
  font_.setFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
  font_.setPointSizeF(points);
  font_.setBold(style & PPFontBold);
  font_.setItalic(style & PPFontItalic);
  font_.setUnderline(style & PPFontUnderline);
  font_.setStrikeOut(style & PPFontStrikeOut);
  // Kerning stays on, as a printer draws it; text is measured the same way.
}

std::shared_ptr<const PPTextFont> PPFont::sharedText() const {
  static std::mutex making;
  std::lock_guard<std::mutex> hold(making);
  if (!text_) {
    text_ = PPTextFontOf(face_, font_.pointSizeF(), style_);
    made_.store(text_.get(), std::memory_order_release);
  }
  return text_;
}
