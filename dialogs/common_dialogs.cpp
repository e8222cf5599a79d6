#include "dialogs/common_dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include "compose/font.h"
#include "compose/qt_text.h"
#include "compose/surface.h"

namespace {

// A request for a dialog of `kind` at (x, y) from its owner's top left corner.
PPDialogRequest requestAt(PPDialogKind kind, PPHandle owner, int x, int y) {
  PPDialogRequest r;
  r.kind = kind;
  r.owner = owner;
  r.offset = QPoint(x, y);
  return r;
}

void placeAt(QWidget* dialog, const PPDialogRequest& r) {
  if (QWidget* owner = PPWidget(r.owner)) dialog->move(owner->window()->pos() + r.offset);
}

// "Text files" with "*.txt;*.log" gives "Text files (*.txt *.log)".
QStringList nameFilters(const std::vector<PPFileFilter>& filters) {
  QStringList list;
  for (const PPFileFilter& f : filters) {
    QString patterns = PPToQString(f.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    list << PPToQString(f.description) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
  }
  return list;
}

// A save dialog that keeps itself open for a file in a folder that doesn't
// exist, as it does for an open dialog's missing file.
class PPFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void accept() override {
    if (acceptMode() == QFileDialog::AcceptSave) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty() && !QFileInfo(files.first()).absoluteDir().exists()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The folder of %1 does not exist.").arg(files.first()));
        return;
      }
    }
    QFileDialog::accept();
  }
};

std::string showFileDialog(const PPDialogRequest& r) {
  PPFileDialog dialog(PPWidget(r.owner), PPToQString(r.title), PPToQString(r.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool save = r.kind == PPDialogKind::SaveFile;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.filters.empty()) dialog.setNameFilters(nameFilters(r.filters));
  QString ext = PPToQString(r.defaultExtension);
  while (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  dialog.setDefaultSuffix(ext);
  if (!r.name.empty()) dialog.selectFile(PPToQString(r.name));
  placeAt(&dialog, r);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : files.first().toStdString();
}

std::string askFile(PPDialogKind kind, PPHandle owner, int x, int y, std::string_view title,
                    std::string_view folder, const std::vector<PPFileFilter>& filters,
                    std::string_view name, std::string_view defaultExtension) {
  PPDialogRequest r = requestAt(kind, owner, x, y);
  r.title = std::string(title);
  r.folder = std::string(folder);
  r.filters = filters;
  r.name = std::string(name);
  r.defaultExtension = std::string(defaultExtension);
  if (auto answer = PPAskResponder(r)) return answer->path;
  return showFileDialog(r);
}

PPFontChoice showFontDialog(const PPDialogRequest& r) {
  const PPFont initial(r.font.face, r.font.points > 0 ? r.font.points : 10, r.font.style);
  QFontDialog dialog(initial.qfont(), PPWidget(r.owner));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (!r.shrink.isEmpty()) {
    // Smaller than its layout wants: the lower part is cut off.
    const QSize size = dialog.sizeHint() - r.shrink;
    dialog.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setMinimumSize(0, 0);
    dialog.resize(size.expandedTo(QSize(1, 1)));
  }
  placeAt(&dialog, r);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QFont f = dialog.selectedFont();
  PPFontChoice choice;
  choice.face = f.family().toStdString();
  choice.points = f.pointSize() > 0 ? f.pointSize() : qRound(f.pointSizeF());
  choice.style = (f.bold() ? PPFontBold : 0) | (f.italic() ? PPFontItalic : 0) |
                 (f.underline() ? PPFontUnderline : 0) | (f.strikeOut() ? PPFontStrikeOut : 0);
  return choice;
}

// Leaves the basic and custom colours: the parts that define new colours
// are hidden.
void hideColourDefinition(QColorDialog& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    const QByteArray cls = w->metaObject()->className();
    const bool definer = cls.endsWith("ColorPicker") || cls.endsWith("ColorLuminancePicker") ||
                         cls.endsWith("ColorShower");
    auto* button = qobject_cast<QPushButton*>(w);
    const bool extraButton = button && !qobject_cast<QDialogButtonBox*>(button->parentWidget());
    if (definer || extraButton) w->hide();
  }
  dialog.adjustSize();
}

int32_t showColourDialog(const PPDialogRequest& r) {
  for (int i = 0; i < static_cast<int>(r.customColours.size()); ++i)
    QColorDialog::setCustomColor(i, PPQColor(r.customColours[static_cast<std::size_t>(i)]));
  QColorDialog dialog(PPQColor(r.colour), PPWidget(r.owner));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  hideColourDefinition(dialog);
  placeAt(&dialog, r);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return PPBgrColour(dialog.selectedColor());
}

}  // namespace

std::string PPOpenFileDialog(PPHandle owner, int x, int y, std::string_view title,
                             std::string_view folder, const std::vector<PPFileFilter>& filters,
                             std::string_view name, std::string_view defaultExtension) {
  return askFile(PPDialogKind::OpenFile, owner, x, y, title, folder, filters, name,
                 defaultExtension);
}

std::string PPSaveFileDialog(PPHandle owner, int x, int y, std::string_view title,
                             std::string_view folder, const std::vector<PPFileFilter>& filters,
                             std::string_view name, std::string_view defaultExtension) {
  return askFile(PPDialogKind::SaveFile, owner, x, y, title, folder, filters, name,
                 defaultExtension);
}

PPFontChoice PPFontDialog(PPHandle owner, int x, int y, const PPFontChoice& initial,
                          QSize shrink) {
  PPDialogRequest r = requestAt(PPDialogKind::Font, owner, x, y);
  r.font = initial;
  r.shrink = shrink;
  if (auto answer = PPAskResponder(r)) return answer->font;
  return showFontDialog(r);
}

int32_t PPColourDialog(PPHandle owner, int x, int y, int32_t initial,
                       const std::array<int32_t, 16>& customColours) {
  PPDialogRequest r = requestAt(PPDialogKind::Colour, owner, x, y);
  r.colour = initial;
  r.customColours = customColours;
  if (auto answer = PPAskResponder(r)) return answer->colour;
  return showColourDialog(r);
}
