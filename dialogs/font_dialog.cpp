// The font dialog: opened on the family fontconfig draws the initial face
// with, reduced on request to the family, style, size and sample.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>

#include "compose/font.h"
#include "compose/qt_text.h"
#include "dialogs/common_dialogs.h"
#include "text/face_match.h"

namespace {

constexpr int32_t kEffects = PPFontUnderline | PPFontStrikeOut;

// What the dialog shows or gives, in the record's terms.
PPFontChoice choiceOf(const QFont& f) {
  PPFontChoice choice;
  choice.face = f.family().toStdString();
  choice.points = f.pointSize() > 0 ? f.pointSize() : qRound(f.pointSizeF());
  choice.style = (f.bold() ? PPFontBold : 0) | (f.italic() ? PPFontItalic : 0) |
                 (f.underline() ? PPFontUnderline : 0) | (f.strikeOut() ? PPFontStrikeOut : 0);
  return choice;
}

bool sameChoice(const PPFontChoice& a, const PPFontChoice& b) {
  return a.face == b.face && a.points == b.points && a.style == b.style;
}

// The initial face under the family name it is drawn with, so that the
// dialog's lists show it chosen.
QFont initialFont(const PPFontChoice& initial) {
  const int points = initial.points > 0 ? initial.points : 10;
  std::string family = PPMatchFamily(initial.face, initial.style);
  if (family.empty()) family = initial.face;
  QFont f(PPToQString(family));
  f.setPointSizeF(std::clamp(static_cast<double>(points), kPPMinFontPoints, kPPMaxFontPoints));
  f.setBold(initial.style & PPFontBold);
  f.setItalic(initial.style & PPFontItalic);
  f.setUnderline(initial.style & PPFontUnderline);
  f.setStrikeOut(initial.style & PPFontStrikeOut);
  return f;
}

// Hides the effects group and the writing-system choice with its label,
// then sizes the dialog to the controls that remain.
void reduce(QFontDialog& dialog) {
  // The sample shares its row with the effects, which gave the row its
  // height: it keeps that height.
  int rowHeight = 0;
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
    if (!group->findChildren<QCheckBox*>().isEmpty()) rowHeight = group->sizeHint().height();
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
    else if (!group->findChildren<QLineEdit*>().isEmpty()) group->setMinimumHeight(rowHeight);
  }
  for (QComboBox* systems : dialog.findChildren<QComboBox*>()) {
    systems->hide();
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == systems) label->hide();
  }
  dialog.layout()->activate();
  dialog.setMinimumSize(dialog.layout()->minimumSize());
  dialog.resize(dialog.sizeHint());
}

PPFontChoice showFontDialog(const PPDialogRequest& r) {
  QFontDialog dialog(initialFont(r.font), PPWidget(r.owner));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (r.reduced) reduce(dialog);
  if (QWidget* owner = PPWidget(r.owner)) dialog.move(owner->window()->pos() + r.offset);
  const PPFontChoice shown = choiceOf(dialog.currentFont());
  if (dialog.exec() != QDialog::Accepted) return {};
  PPFontChoice chosen = choiceOf(dialog.selectedFont());
  // Nothing changed: the face keeps its own name and every style bit.
  if (sameChoice(chosen, shown)) return {r.font.face, shown.points, r.font.style};
  // Effects the reduced dialog does not offer stay as they were.
  if (r.reduced) chosen.style = (chosen.style & ~kEffects) | (r.font.style & kEffects);
  return chosen;
}

}  // namespace

PPFontChoice PPFontDialog(PPHandle owner, int x, int y, const PPFontChoice& initial,
                          bool reduced) {
  PPDialogRequest r;
  r.kind = PPDialogKind::Font;
  r.owner = owner;
  r.offset = QPoint(x, y);
  r.font = initial;
  r.reduced = reduced;
  if (auto answer = PPAskResponder(r)) return answer->font;
  return showFontDialog(r);
}
