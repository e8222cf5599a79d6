/*
 * Builds the list, drop-down and number widgets and gives access to them by handle. The user's
 * choices travel from a widget's signal through notify to its dialog as a command. Changes made by
 * the program stay silent: lists raise the ppFilling property while they are cleared or selected,
 * and drop-downs listen to a signal that only the user causes. Accessors given a handle of another
 * kind do nothing or return an empty result.
 */
#include "dialogs/choice_controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>

#include "compose/qt_text.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_frame.h"

namespace {

// The cast yields null for a widget of another class as well as for no widget, and the functions
// below rely on that one test to turn down a wrong handle.
QTreeWidget* listOf(PPHandle h) { return qobject_cast<QTreeWidget*>(PPWidget(h)); }
QComboBox* comboOf(PPHandle h) { return qobject_cast<QComboBox*>(PPWidget(h)); }
QSpinBox* numberOf(PPHandle h) { return qobject_cast<QSpinBox*>(PPWidget(h)); }

// StrongFocus takes both Tab and click; without the tab stop style a control can still be focused
// by clicking it.
Qt::FocusPolicy focusPolicy(int style) {
  return (style & PPCtlTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Tells the control's dialog, the control named as the source.
void notify(QWidget* control, int code) {
  // The event carries the control's id as its source and the code as what happened, so one dialog
  // handler can tell several controls apart.
  PPDeliverFrom(control, PPCommandEvent(PPControlId(PPHandleOf(control)), code));
}

}  // namespace

QWidget* PPMakeListWidget(QWidget* dialog, int style) {
  auto* list = new QTreeWidget(dialog);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(focusPolicy(style));
  if (!(style & PPCtlBorder)) list->setFrameShape(QFrame::NoFrame);
  // Only the user's choices are told; rows selected by the program are not.
  QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [list] {
    // itemSelectionChanged also fires for changes made in code, so PPListClear and PPListSelect
    // raise this flag around theirs.
    if (list->property("ppFilling").toBool()) return;
    notify(list, kPPSelectionChanged);
  });
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                   [list] { notify(list, kPPDoubleClicked); });
  return list;
}

QWidget* PPMakeComboWidget(QWidget* dialog, int style) {
  auto* combo = new QComboBox(dialog);
  combo->setFocusPolicy(focusPolicy(style));
  // activated comes from the user's choice alone, unlike currentIndexChanged, so PPComboSelect and
  // PPComboClear need no flag.
  QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                   [combo] { notify(combo, kPPSelectionChanged); });
  return combo;
}

QWidget* PPMakeNumberWidget(QWidget* dialog, int style) {
  auto* box = new QSpinBox(dialog);
  box->setFocusPolicy(focusPolicy(style));
  if (style & PPCtlCentre) box->setAlignment(Qt::AlignCenter);
  return box;
}

void PPListSetColumns(PPHandle h, const std::vector<std::string>& captions,
                      const std::vector<int>& widths) {
  QTreeWidget* list = listOf(h);
  if (!list) return;
  QStringList labels;
  for (const std::string& c : captions) labels << PPToQString(c);
  list->setColumnCount(static_cast<int>(labels.size()));
  list->setHeaderLabels(labels);
  list->header()->setStretchLastSection(true);
  // The last column is left out because it stretches: with three captions and widths 80, 60, 40
  // only 80 and 60 are applied. Fewer widths than captions are fine too.
  for (std::size_t i = 0; i < widths.size() && i + 1 < captions.size(); ++i)
    list->setColumnWidth(static_cast<int>(i), widths[i]);
}

int PPListAddRow(PPHandle h, const std::vector<std::string>& cells) {
  QTreeWidget* list = listOf(h);
  if (!list) return -1;
  QStringList texts;
  for (const std::string& c : cells) texts << PPToQString(c);
  auto* item = new QTreeWidgetItem(texts);
  // The tooltip repeats the cell so that text cut off by a narrow column can still be read.
  for (int i = 0; i < texts.size(); ++i) item->setToolTip(i, texts[i]);
  list->addTopLevelItem(item);
  // Rows are appended, so the new row's index is the count less one: the third row returns 2.
  return list->topLevelItemCount() - 1;
}

void PPListClear(PPHandle h) {
  if (QTreeWidget* list = listOf(h)) {
    // Clearing drops the selection, which would otherwise reach the dialog as a choice by the
    // user.
    list->setProperty("ppFilling", true);
    list->clear();
    list->setProperty("ppFilling", false);
  }
}

int PPListRowCount(PPHandle h) {
  QTreeWidget* list = listOf(h);
  return list ? list->topLevelItemCount() : 0;
}

std::string PPListCell(PPHandle h, int row, int column) {
  QTreeWidget* list = listOf(h);
  // topLevelItem returns null for a row out of range, so such a row reads as an empty cell.
  QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
  return item ? item->text(column).toStdString() : std::string();
}

int PPListSelection(PPHandle h) {
  QTreeWidget* list = listOf(h);
  if (!list) return -1;
  const QList<QTreeWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.first());
}

void PPListSelect(PPHandle h, int row) {
  QTreeWidget* list = listOf(h);
  if (!list) return;
  list->setProperty("ppFilling", true);
  // The old selection goes first, so a row out of range, such as -1, leaves nothing selected.
  list->clearSelection();
  if (QTreeWidgetItem* item = list->topLevelItem(row)) {
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
  }
  // Must be lowered on every path past the point where it was raised, or the user's later choices
  // would go untold.
  list->setProperty("ppFilling", false);
}

int PPComboAdd(PPHandle h, std::string_view text) {
  QComboBox* combo = comboOf(h);
  if (!combo) return -1;
  combo->addItem(PPToQString(text));
  return combo->count() - 1;
}

void PPComboClear(PPHandle h) {
  if (QComboBox* combo = comboOf(h)) combo->clear();
}

int PPComboCount(PPHandle h) {
  QComboBox* combo = comboOf(h);
  return combo ? combo->count() : 0;
}

std::string PPComboItem(PPHandle h, int index) {
  QComboBox* combo = comboOf(h);
  return combo && index >= 0 && index < combo->count() ? combo->itemText(index).toStdString()
                                                       : std::string();
}

int PPComboSelection(PPHandle h) {
  QComboBox* combo = comboOf(h);
  return combo ? combo->currentIndex() : -1;
}

void PPComboSelect(PPHandle h, int index) {
  // An index past the end clears the choice: with three entries, 3 becomes -1.
  if (QComboBox* combo = comboOf(h)) combo->setCurrentIndex(index < combo->count() ? index : -1);
}

void PPNumberSetRange(PPHandle h, int least, int most) {
  // A reversed range shrinks to its lower end: 5 and 2 give 5 to 5. A current value outside the
  // new range is moved into it.
  if (QSpinBox* box = numberOf(h)) box->setRange(least, std::max(least, most));
}

int PPNumberValue(PPHandle h) {
  QSpinBox* box = numberOf(h);
  return box ? box->value() : 0;
}

void PPNumberSetValue(PPHandle h, int value) {
  // The box clamps the value to its range, so the range has to be set first: under the toolkit's
  // default of 0 to 99, 150 would become 99.
  if (QSpinBox* box = numberOf(h)) box->setValue(value);
}
