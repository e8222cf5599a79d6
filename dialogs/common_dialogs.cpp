#include "dialogs/common_dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "compose/qt_text.h"
#include "compose/surface.h"
#include "dialogs/translation.h"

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

// The file types a list names, whatever separates them and whether they
// begin with "*": "*.bmp;*.jpg" and ".bmp,.jpg" both name .bmp and .jpg.
QStringList fileTypes(const QString& list) {
  QStringList types;
  for (QString t : list.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
    if (t.startsWith(QLatin1Char('*'))) t.remove(0, 1);
    types << t;
  }
  types.sort();
  types.removeDuplicates();
  return types;
}

QStringList nameFilters(const std::vector<PPFileFilter>& filters) {
  QStringList list;
  for (const PPFileFilter& f : filters) list << PPToQString(PPFileFilterText(f));
  return list;
}

}  // namespace

std::string PPFileFilterText(const PPFileFilter& filter) {
  QString patterns = PPToQString(filter.pattern);
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  patterns = patterns.simplified();
  QString description = PPToQString(filter.description).trimmed();
  // A description that ends by listing the pattern's own types gives way
  // to the pattern, so that the types show once.
  const qsizetype open = description.lastIndexOf(QLatin1Char('('));
  if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
    const QString listed = description.mid(open + 1, description.size() - open - 2);
    if (!fileTypes(listed).isEmpty() && fileTypes(listed) == fileTypes(patterns))
      description = description.left(open).trimmed();
  }
  if (patterns.isEmpty()) return description.toStdString();
  return (description + QStringLiteral(" (") + patterns + QLatin1Char(')')).toStdString();
}

namespace {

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
                             PPText::tr("The folder of %1 does not exist.").arg(files.first()));
        return;
      }
    }
    QFileDialog::accept();
  }
};

// Puts `name` in the dialog's file name box. A file that exists is chosen
// in its folder; a path to a missing one shows whole, as given, in the
// folder the dialog opened in (the toolkit would drop its leading "/" or
// move to its folder).
void nameFile(QFileDialog& dialog, const QString& name) {
  const QFileInfo info(name);
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (box && info.isAbsolute() && !info.exists())
    box->setText(name);
  else
    dialog.selectFile(name);
}

// The widest each column of the file list needs for the header and the
// rows it shows now.
std::vector<int> columnsNeed(const QTreeView& list) {
  const QAbstractItemModel* model = list.model();
  const QModelIndex root = list.rootIndex();
  std::vector<int> need;
  if (!model) return need;
  constexpr int kRowsMeasured = 1000;
  const int rows = std::min(model->rowCount(root), kRowsMeasured);
  for (int c = 0; c < list.header()->count(); ++c) {
    int widest = list.header()->sectionSizeHint(c);
    for (int r = 0; r < rows; ++r)
      widest = std::max(widest, list.sizeHintForIndex(model->index(r, c, root)).width());
    need.push_back(widest);
  }
  return need;
}

// Once the folder shown is read: the size, type and date columns as wide
// as what they show (the name column keeps its width), and the dialog as
// wide as its columns, as far as its screen has room right of it. Columns
// and dialog only grow.
void fitColumnsWhenRead(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
  if (!model) return;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, list] {
    if (dialog.viewMode() != QFileDialog::Detail) return;
    QHeaderView* header = list->header();
    const std::vector<int> need = columnsNeed(*list);
    int total = 0;
    for (int c = 0; c < static_cast<int>(need.size()); ++c) {
      if (c > 0 && header->sectionSize(c) < need[static_cast<std::size_t>(c)])
        header->resizeSection(c, need[static_cast<std::size_t>(c)]);
      total += header->sectionSize(c);
    }
    const int lack = total - list->viewport()->width();
    QScreen* screen = dialog.screen();
    if (lack <= 0 || !screen) return;
    // It keeps its place: it grows as far as the screen's right edge.
    const QRect frame = dialog.frameGeometry();
    const int most = screen->availableGeometry().right() + 1 - frame.left() -
                     (frame.width() - dialog.width());
    dialog.resize(std::min(dialog.width() + lack, std::max(dialog.width(), most)), dialog.height());
  });
}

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
  if (!r.name.empty()) nameFile(dialog, PPToQString(r.name));
  fitColumnsWhenRead(dialog);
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

int32_t PPColourDialog(PPHandle owner, int x, int y, int32_t initial,
                       const std::array<int32_t, 16>& customColours) {
  PPDialogRequest r = requestAt(PPDialogKind::Colour, owner, x, y);
  r.colour = initial;
  r.customColours = customColours;
  if (auto answer = PPAskResponder(r)) return answer->colour;
  return showColourDialog(r);
}
